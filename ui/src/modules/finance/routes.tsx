import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/operations', title: 'Ödemeler', redirectTo: '/finance/operations/lists' },
  {
    path: '/finance/operations/lists',
    title: 'Ödemeler',
    guard: ROLE.FINANCE_PAYMENT,
    page: page(() => import('./pages/payment-list-page')),
  },
  {
    path: '/finance/operations/create',
    title: 'Ödeme Oluştur',
    guard: ROLE.FINANCE_PAYMENT_CREATE,
    page: page(() => import('./pages/payment-create-page')),
  },
  {
    path: '/finance/operations/debt-inquiry',
    title: 'Ödeme Hareketleri',
    guard: ROLE.FINANCE_PAYMENT_INQUIRE_ABOUT_DEBT,
    page: page(() => import('./pages/debt-inquiry-page')),
  },
  { path: '/finance/operations/e-arsiv', title: 'E-Arşiv', guard: ROLE.FINANCE_PAYMENT_GIB, page: page(() => import('./e-arsiv/pages/e-arsiv-page')) },
  {
    path: '/finance/operations/online-details/:id',
    title: 'Ödeme Detayları',
    guard: ROLE.FINANCE_PAYMENT,
    page: page(() => import('./pages/online-details-page')),
  },
  {
    path: '/finance/operations/completed-payments',
    title: 'Ödemesi Tamamlananlar',
    guard: ROLE.FINANCE_PAYMENT,
    page: page(() => import('./pages/completed-payments-page')),
  },
  {
    path: '/finance/operations/end-of-day-report',
    title: 'Gün Sonu Raporu',
    guard: ROLE.FINANCE_PAYMENT_END_OF_DAY_REPORT,
    page: page(() => import('./pages/end-of-day-report-page')),
  },
]);
