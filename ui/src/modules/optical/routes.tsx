import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/general-exam', title: 'Sınavlar', redirectTo: { firstAllowed: ['/general-exam/optical/form/list', '/general-exam/optical/exams', '/general-exam/optical/exams/report', '/general-exam/optical/essays', '/general-exam/exams/list'] } },
  { path: '/general-exam/optical', title: 'Deneme Sınavı', redirectTo: '/general-exam/optical/form/list' },
  { path: '/general-exam/exams', title: 'Sınav İşlemleri', redirectTo: '/general-exam/exams/list' },
  { path: '/general-exam/optical/form/list', title: 'Form Yönetimi', guard: ROLE.OPTICAL_FORMS, page: page(() => import('./designer/pages/form-list-page')) },
  { path: '/general-exam/optical/form/designer/:id', title: 'Optik Form Tasarımcısı', guard: ROLE.OPTICAL_FORMS, page: page(() => import('./designer/pages/designer-page')) },
  { path: '/general-exam/optical/exams', title: 'Sınavlar', guard: ROLE.OPTICAL_EXAMS, page: page(() => import('./exams/pages/exam-list-page')) },
  { path: '/general-exam/optical/exams/report', title: 'Sınav Raporu', guard: ROLE.OPTICAL_EXAMS },
  { path: '/general-exam/optical/exam-procedures', title: 'Sınav İşlemleri', guard: ROLE.OPTICAL_EXAMS_CREATE, page: page(() => import('./exams/pages/exam-procedures-page')) },
  { path: '/general-exam/optical/exam-details/:id', title: 'Sınav Sonuçları', guard: ROLE.OPTICAL_EXAMS_EDIT },
  { path: '/general-exam/optical/exam-detail/report/:id', title: 'Öğrenci Sınav Değerlendirme Raporu', guard: ROLE.OPTICAL_EXAMS_EDIT },
  { path: '/general-exam/optical/answer-key-and-achievement-edit/:id', title: 'Cevap Anahtarları ve Kazanımlar', guard: ROLE.OPTICAL_EXAMS_EDIT, page: page(() => import('./pages/answer-key-edit-page')) },
]);
