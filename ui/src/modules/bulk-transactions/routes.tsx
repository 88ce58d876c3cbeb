import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/bulk-transactions', title: 'Toplu İşlemler', redirectTo: { firstAllowed: ['/bulk-transactions/sms', '/bulk-transactions/registration', '/bulk-transactions/payments'] } },
  { path: '/bulk-transactions/sms', title: 'Toplu SMS İşlemleri', guard: ROLE.BULK_TRANSACTION_REGISTRATION },
  { path: '/bulk-transactions/sms-reports', title: 'SMS Raporları', guard: ROLE.BULK_TRANSACTION_REGISTRATION },
  { path: '/bulk-transactions/registration', title: 'Toplu Öğrenci İşlemleri', guard: ROLE.BULK_TRANSACTION_REGISTRATION, page: page(() => import('./pages/registration-page')) },
  { path: '/bulk-transactions/payments', title: 'Toplu Ödeme İşlemleri', guard: ROLE.BULK_TRANSACTION_REGISTRATION, page: page(() => import('./pages/payment-import-page')) },
]);
