import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/menus', title: 'Menüler', guard: ROLE.SITE_OPERATIONS_MENUS },
]);
