export { GibAccessCard } from './e-arsiv';
