import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/transfer', title: 'Virman Hareketleri', guard: ROLE.BALANCE_TRANSFER, page: page(() => import('./pages/transfers-page')) },
]);
