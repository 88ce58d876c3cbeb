import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/subscribers', title: 'Aboneler', guard: ROLE.SITE_OPERATIONS_SUBSCRIBERS },
]);
