import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/aboutus', title: 'Hakkımızda', guard: 'ROLE_SITE_OPERATIONS_ABOUT' },
]);
