import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/pages', title: 'Sayfa Yönetimi', guard: 'ROLE_SITE_OPERATIONS_PAGES' },
  { path: '/site-operations/pages/:id', title: 'Sayfa Düzenleyici', guard: 'ROLE_SITE_OPERATIONS_PAGES', chrome: 'fullscreen' },
]);
