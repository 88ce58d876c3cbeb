import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/design', title: 'Site Tasarımı', guard: { anyOf: [ROLE.SITE_OPERATIONS_DESIGN, ROLE.SITE_OPERATIONS_PUBLISH] } },
  { path: '/site-operations/design/templates', title: 'Şablon Galerisi', guard: ROLE.SITE_OPERATIONS_DESIGN },
  { path: '/site-operations/design/settings', title: 'Tema ve Site Ayarları', guard: { anyOf: [ROLE.SITE_OPERATIONS_DESIGN, ROLE.SITE_OPERATIONS_PUBLISH] } },
  { path: '/site-operations/design/pages/:id', title: 'Sayfa Düzenleyici', guard: ROLE.SITE_OPERATIONS_DESIGN, chrome: 'fullscreen' },
  { path: '/site-operations', title: 'Web Sitesi', guard: ROLE.SITE_OPERATIONS },
]);
