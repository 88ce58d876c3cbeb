import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/subscribers', title: 'Aboneler', guard: 'ROLE_SITE_OPERATIONS_SUBSCRIBERS' },
]);
