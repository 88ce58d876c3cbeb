import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/branches/list', title: 'Şubeler', guard: ROLE.BRANCHES, page: page(() => import('./pages/branches-page')) },
  { path: '/branches', title: 'Şubeler', redirectTo: '/branches/list' },
  { path: '/branches/*', title: 'Şubeler', redirectTo: '/branches/list' },
]);
