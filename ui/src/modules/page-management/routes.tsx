import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/pages', title: 'Sayfa Yönetimi', guard: ROLE.SITE_OPERATIONS_PAGES },
  { path: '/site-operations/pages/:id', title: 'Sayfa Düzenleyici', guard: ROLE.SITE_OPERATIONS_PAGES, chrome: 'fullscreen' },
]);
