import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/income', title: 'Gelir/Gider İşlemleri', redirectTo: '/finance/income/list' },
  {
    path: '/finance/income/list',
    title: 'Gelir/Gider',
    guard: ROLE.FINANCE_INCOME_EXPENSES,
    page: page(() => import('./pages/entries-page')),
  },
  {
    path: '/finance/income/types',
    title: 'Gelir/Gider Tipleri',
    guard: ROLE.FINANCE_INCOME_EXPENSES_TYPE,
    page: page(() => import('./pages/types-page')),
  },
]);
