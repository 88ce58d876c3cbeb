export { GibAccessCard, StudentInvoicesCard } from './e-arsiv';
export { PaymentSettingsCard } from './components/payment-settings-card';
