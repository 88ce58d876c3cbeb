import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/finance/banks', title: 'Bankalar', guard: ROLE.FINANCE_BANK },
  { path: '/finance/banks/details/:id', title: 'Banka Detayı', guard: ROLE.FINANCE_BANK },
  { path: '/finance/cashes', title: 'Kasalar', guard: ROLE.FINANCE_CASH },
  { path: '/finance/cashes/details/:id', title: 'Kasa Detayı', guard: ROLE.FINANCE_CASH },
]);
