import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/periods', title: 'Dönemler', guard: ROLE.PERIODS, page: page(() => import('./pages/periods-page')) },
]);
