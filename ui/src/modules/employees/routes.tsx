import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/employees', title: 'Personel İşlemleri', redirectTo: '/employees/lists' },
  { path: '/employees/lists', title: 'Personel Yönetimi' },
  { path: '/employees/majors', title: 'Branş Yönetimi' },
  { path: '/employees/lists/detail/:id', title: 'Personel Detayı' },
]);
