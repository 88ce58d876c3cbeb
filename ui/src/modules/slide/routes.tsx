import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/slide', title: 'Slayt', guard: 'ROLE_SITE_OPERATIONS_SLIDE' },
]);
