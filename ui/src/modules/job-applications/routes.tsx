import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/job', title: 'İş Başvuruları', guard: ROLE.SITE_OPERATIONS_JOB_APPLICATIONS },
]);
