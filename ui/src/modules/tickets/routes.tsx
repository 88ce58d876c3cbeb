import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/tickets', title: 'Destek Talepleri', guard: ROLE.SUPPORT_REQUESTS },
]);
