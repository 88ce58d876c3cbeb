export { GibAccessCard, StudentInvoicesCard } from './e-arsiv';
