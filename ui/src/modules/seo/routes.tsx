import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/seo', title: 'Seo (Arama Motoru)', guard: ROLE.SITE_OPERATIONS_SEO_SETTINGS },
]);
