import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/dashboard', title: 'Anasayfa', guard: 'ROLE_DASHBOARD' },
  { path: '/dashboard/*', title: 'Anasayfa', redirectTo: '/dashboard' },
]);
