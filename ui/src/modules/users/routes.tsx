import { ROLE } from '@/lib/permissions';
import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/users', title: 'Kullanıcılar', guard: ROLE.USERS, page: page(() => import('./pages/users-page')) },
  { path: '/users/permissions', title: 'Roller', guard: ROLE.USERS, page: page(() => import('./pages/roles-page')) },
]);
