import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/applications', title: 'Öğrenci İşlemleri', redirectTo: '/applications/registration' },
  { path: '/applications/registration', title: 'Kayıt Başvuruları', guard: ROLE.APPLICATIONS, page: page(() => import('./pages/registration-page')) },
  { path: '/applications/registration/:tabName/:id', title: 'Kayıt Detayı', guard: ROLE.APPLICATIONS, page: page(() => import('./detail/pages/registration-detail-page')) },
  { path: '/applications/agreement', title: 'Sözleşme', guard: ROLE.APPLICATIONS_AGREEMENT, page: page(() => import('./pages/agreement-page')) },
  { path: '/applications/exam', title: 'Sınav İşlemleri', redirectTo: '/applications/exam/records' },
  { path: '/applications/exam/records', title: 'Sınav Başvuruları', guard: ROLE.APPLICATIONS_EXAM, page: page(() => import('./pages/exam-records-page')) },
  { path: '/applications/exam/list', title: 'Sınav Başvuruları', guard: ROLE.APPLICATIONS_EXAM, page: page(() => import('./pages/exam-applications-page')) },
  { path: '/applications/exam/sessions', title: 'Sınav Oturumları', guard: ROLE.APPLICATIONS_EXAM_SESSIONS, page: page(() => import('./pages/exam-sessions-page')) },
  { path: '/applications/other/list', title: 'Diğer Başvurular', guard: ROLE.APPLICATIONS_EXAM, page: page(() => import('./pages/other-applications-page')) },
]);
