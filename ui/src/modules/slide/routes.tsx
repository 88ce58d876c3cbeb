import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/slide', title: 'Slayt', guard: ROLE.SITE_OPERATIONS_SLIDE },
]);
