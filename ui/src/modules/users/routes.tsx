import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/users', title: 'Kullanıcılar', guard: 'ROLE_USERS' },
  { path: '/users/permissions', title: 'Roller', guard: 'ROLE_USERS' },
]);
