import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/commission', title: 'Komisyon', guard: 'ROLE_COMMISSION' },
]);
