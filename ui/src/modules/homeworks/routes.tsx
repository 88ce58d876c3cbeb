import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/homework', title: 'Ödev İşlemleri', redirectTo: { firstAllowed: ['/homework/lists', '/homework/evaluation'] } },
  { path: '/homework/lists', title: 'Ödevler', guard: 'ROLE_HOMEWORKS' },
  { path: '/homework/evaluation', title: 'Ödev Değerlendirme', guard: 'ROLE_HOMEWORKS_EVALUATION' },
  { path: '/homework/detail/:id', title: 'Ödev Detayları', guard: 'ROLE_HOMEWORKS' },
  { path: '/homework/evaluate/:id/:classes_id/:classes_branch_id', title: 'Ödev Değerlendirme', guard: 'ROLE_HOMEWORKS' },
  { path: '/homework/evaluate/:id/:registration_ids', title: 'Ödev Değerlendirme', guard: 'ROLE_HOMEWORKS' },
]);
