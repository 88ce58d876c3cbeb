import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/founders', title: 'Kurucular', guard: 'ROLE_SITE_OPERATIONS_FOUNDERS' },
]);
