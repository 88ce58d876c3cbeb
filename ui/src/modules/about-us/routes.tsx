import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/aboutus', title: 'Hakkımızda', guard: ROLE.SITE_OPERATIONS_ABOUT },
]);
