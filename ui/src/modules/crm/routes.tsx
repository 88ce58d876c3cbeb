import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/crm', title: 'Ön Kayıt Takibi (CRM)', guard: 'ROLE_APPLICATIONS' },
  { path: '/crm/*', title: 'Ön Kayıt Takibi (CRM)', redirectTo: '/crm' },
]);
