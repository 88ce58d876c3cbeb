import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/branches/list', title: 'Şubeler', guard: 'ROLE_BRANCHES' },
  { path: '/branches', title: 'Şubeler', redirectTo: '/branches/list' },
  { path: '/branches/*', title: 'Şubeler', redirectTo: '/branches/list' },
]);
