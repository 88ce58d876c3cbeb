import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/periods', title: 'Dönemler', guard: 'ROLE_PERIODS' },
]);
