import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/general-exam/exams/list', title: 'Sınavlar', guard: ROLE.EXAMS, page: page(() => import('./pages/exam-list-page')) },
  { path: '/general-exam/exams/list/:id', title: 'Sınav Değerlendirme', guard: ROLE.EXAMS_GENERAL, page: page(() => import('./pages/evaluation-page')) },
  { path: '/general-exam/optical/essays', title: 'Denemeler', guard: ROLE.OPTICAL_EXAMS, page: page(() => import('./pages/essays-page')) },
]);
