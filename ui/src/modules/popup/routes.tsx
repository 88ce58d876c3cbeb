import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/popup', title: 'Popup', guard: ROLE.SITE_OPERATIONS_POPUP },
]);
