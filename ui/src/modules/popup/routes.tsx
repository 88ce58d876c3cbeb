import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/popup', title: 'Popup', guard: 'ROLE_SITE_OPERATIONS_POPUP' },
]);
