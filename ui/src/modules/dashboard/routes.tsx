import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/dashboard', title: 'Anasayfa', guard: ROLE.DASHBOARD },
  { path: '/dashboard/*', title: 'Anasayfa', redirectTo: '/dashboard' },
]);
