export { GibAccessCard } from './components/gib-access-card';
export { StudentInvoicesCard } from './components/student-invoices-card';
