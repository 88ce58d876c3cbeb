import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/transfer', title: 'Virman Hareketleri', guard: 'ROLE_BALANCE_TRANSFER' },
]);
