import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/finance/transfer', title: 'Virman Hareketleri', guard: ROLE.BALANCE_TRANSFER },
]);
