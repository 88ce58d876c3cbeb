import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/founders', title: 'Kurucular', guard: ROLE.SITE_OPERATIONS_FOUNDERS },
]);
