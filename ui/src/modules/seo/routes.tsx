import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/seo', title: 'Seo (Arama Motoru)', guard: 'ROLE_SITE_OPERATIONS_SEO_SETTINGS' },
]);
