import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/reports', title: 'Raporlama', redirectTo: { firstAllowed: ['/reports/user', '/reports/registration', '/reports/payment_statements', '/reports/stock', '/reports/employee', '/reports/lesson', '/reports/attendance', '/reports/exam', '/reports/homework', '/reports/risk'] } },
  { path: '/reports/user', title: 'Kullanıcı Raporu', guard: ROLE.REPORTS_USER_REPORT },
  { path: '/reports/registration', title: 'Başvuru Raporu', guard: ROLE.REPORTS_APPLICATION_REPORT },
  { path: '/reports/payment_statements', title: 'Finans Raporu', guard: ROLE.REPORTS_FINANCE_REPORT },
  { path: '/reports/stock', title: 'Stok Raporu', guard: ROLE.REPORTS_STOCK_REPORT },
  { path: '/reports/employee', title: 'Personel Raporu', guard: ROLE.REPORTS_EMPLOYEE_REPORT },
  { path: '/reports/lesson', title: 'Ders Raporu', guard: ROLE.REPORTS_LESSON_REPORT },
  { path: '/reports/attendance', title: 'Devamsızlık Raporu', guard: ROLE.REPORTS_ATTENDANCE_REPORT },
  { path: '/reports/exam', title: 'Sınav Raporu', guard: ROLE.REPORTS_EXAM_REPORT },
  { path: '/reports/homework', title: 'Ödev Raporu', guard: ROLE.REPORTS_HOMEWORK_REPORT },
  { path: '/reports/risk', title: 'Öğrenci Risk Raporu', guard: ROLE.REPORTS_RISK_REPORT },
]);
