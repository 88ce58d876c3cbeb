import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

const grading = page(() => import('./pages/grading-page'));

export default defineRoutes([
  { path: '/homework', title: 'Ödev İşlemleri', redirectTo: { firstAllowed: ['/homework/lists', '/homework/evaluation'] } },
  { path: '/homework/lists', title: 'Ödevler', guard: ROLE.HOMEWORKS, page: page(() => import('./pages/homework-list-page')) },
  { path: '/homework/evaluation', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS_EVALUATION, page: page(() => import('./pages/evaluation-page')) },
  { path: '/homework/detail/:id', title: 'Ödev Detayları', guard: ROLE.HOMEWORKS, page: page(() => import('./pages/detail-page')) },
  { path: '/homework/evaluate/:id/:classes_id/:classes_branch_id', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS, page: grading },
  { path: '/homework/evaluate/:id/:registration_ids', title: 'Ödev Değerlendirme', guard: ROLE.HOMEWORKS, page: grading },
]);
