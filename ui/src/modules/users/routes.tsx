import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/users', title: 'Kullanıcılar', guard: ROLE.USERS },
  { path: '/users/permissions', title: 'Roller', guard: ROLE.USERS },
]);
