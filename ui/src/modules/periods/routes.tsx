import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/periods', title: 'Dönemler', guard: 'ROLE_PERIODS', page: page(() => import('./pages/periods-page')) },
]);
