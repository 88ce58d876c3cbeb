import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/homework', title: 'Ödev İşlemleri', redirectTo: { firstAllowed: ['/homework/lists', '/homework/evaluation'] } },
  { path: '/homework/lists', title: 'Ödevler', guard: ROLE.HOMEWORKS },
  { path: '/homework/evaluation', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS_EVALUATION },
  { path: '/homework/detail/:id', title: 'Ödev Detayları', guard: ROLE.HOMEWORKS },
  { path: '/homework/evaluate/:id/:classes_id/:classes_branch_id', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS },
  { path: '/homework/evaluate/:id/:registration_ids', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS },
]);
