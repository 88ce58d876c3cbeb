import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/lessons', title: 'Dersler', redirectTo: { firstAllowed: ['/lessons/management', '/lessons/classes', '/lessons/branch', '/lessons/timetable', '/lessons/examination'] } },
  { path: '/lessons/management', title: 'Dersler', guard: ROLE.LESSONS_MANAGEMENT, page: page(() => import('./pages/lessons-page')) },
  { path: '/lessons/classes', title: 'Sınıflar', guard: ROLE.LESSONS_CLASSES, page: page(() => import('./pages/classes-page')) },
  { path: '/lessons/branch', title: 'Şubeler', guard: ROLE.LESSONS_BRANCH, page: page(() => import('./pages/class-branches-page')) },
  { path: '/lessons/timetable', title: 'Ders Programı', guard: ROLE.LESSONS_TIMETABLE, page: page(() => import('./timetable/pages/timetable-documents-page')) },
  { path: '/lessons/timetable/create', title: 'Ders Programı Oluştur', guard: ROLE.LESSONS_TIMETABLE, page: page(() => import('./timetable/pages/timetable-builder-page')) },
  { path: '/lessons/examination', title: 'Yoklama', guard: ROLE.LESSONS_EXAMINATION, page: page(() => import('./examination/examination-page')) },
]);
