import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/branches/list', title: 'Şubeler', guard: 'ROLE_BRANCHES', page: page(() => import('./pages/branches-page')) },
  { path: '/branches', title: 'Şubeler', redirectTo: '/branches/list' },
  { path: '/branches/*', title: 'Şubeler', redirectTo: '/branches/list' },
]);
