import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/commission', title: 'Komisyon', guard: ROLE.COMMISSION },
]);
