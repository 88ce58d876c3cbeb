import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/employees', title: 'Personel İşlemleri', redirectTo: '/employees/lists' },
  { path: '/employees/lists', title: 'Personel Yönetimi', guard: ROLE.EMPLOYEES, page: page(() => import('./pages/employees-page')) },
  { path: '/employees/majors', title: 'Branş Yönetimi', guard: ROLE.MAJORS, page: page(() => import('./pages/majors-page')) },
  { path: '/employees/lists/detail/:id', title: 'Personel Detayı', guard: ROLE.EMPLOYEES, page: page(() => import('./pages/employee-detail-page')) },
]);
