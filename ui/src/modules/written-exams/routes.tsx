import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/general-exam/exams/list', title: 'Sınavlar', guard: ROLE.EXAMS },
  { path: '/general-exam/exams/list/:id', title: 'Sınav Değerlendirme', guard: ROLE.EXAMS_GENERAL },
  { path: '/general-exam/optical/essays', title: 'Denemeler', guard: ROLE.OPTICAL_EXAMS },
]);
