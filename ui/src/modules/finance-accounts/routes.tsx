import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/banks', title: 'Bankalar', guard: 'ROLE_FINANCE_BANK' },
  { path: '/finance/banks/details/:id', title: 'Banka Detayı', guard: 'ROLE_FINANCE_BANK' },
  { path: '/finance/cashes', title: 'Kasalar', guard: 'ROLE_FINANCE_CASH' },
  { path: '/finance/cashes/details/:id', title: 'Kasa Detayı', guard: 'ROLE_FINANCE_CASH' },
]);
