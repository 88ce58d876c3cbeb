import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/site-operations/job', title: 'İş Başvuruları', guard: 'ROLE_SITE_OPERATIONS_JOB_APPLICATIONS' },
]);
