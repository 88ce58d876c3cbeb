import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

// Both screens need the module's key: every action on them does, and the service refuses the reads without it.
export default defineRoutes([
  {
    path: '/finance/current-accounts',
    title: 'Cari Hesaplar',
    guard: ROLE.CURRENT_ACCOUNTS,
    page: page(() => import('./pages/current-accounts-page')),
  },
  {
    path: '/finance/current-accounts/lists/detail/:id',
    title: 'Cari Hesap Detayı',
    guard: ROLE.CURRENT_ACCOUNTS,
    page: page(() => import('./pages/current-account-detail-page')),
  },
]);
