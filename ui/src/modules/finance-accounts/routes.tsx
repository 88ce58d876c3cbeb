import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

const detail = (name: 'BankDetailPage' | 'CashDetailPage') =>
  page(() => import('./pages/account-detail-page').then((module) => ({ default: module[name] })));

export default defineRoutes([
  { path: '/finance/banks', title: 'Bankalar', guard: ROLE.FINANCE_BANK, page: page(() => import('./pages/banks-page')) },
  { path: '/finance/banks/details/:id', title: 'Banka Detayı', guard: ROLE.FINANCE_BANK, page: detail('BankDetailPage') },
  { path: '/finance/cashes', title: 'Kasalar', guard: ROLE.FINANCE_CASH, page: page(() => import('./pages/cashes-page')) },
  { path: '/finance/cashes/details/:id', title: 'Kasa Detayı', guard: ROLE.FINANCE_CASH, page: detail('CashDetailPage') },
]);
