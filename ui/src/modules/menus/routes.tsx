import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/menus', title: 'Menüler', guard: 'ROLE_SITE_OPERATIONS_MENUS' },
]);
