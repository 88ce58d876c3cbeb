import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/finance/income', title: 'Gelir/Gider İşlemleri', redirectTo: '/finance/income/list' },
  { path: '/finance/income/list', title: 'Gelir/Gider', guard: ROLE.FINANCE_INCOME_EXPENSES },
  { path: '/finance/income/types', title: 'Gelir/Gider Tipleri', guard: ROLE.FINANCE_INCOME_EXPENSES_TYPE },
]);
