export { GibAccessCard } from './components/gib-access-card';
