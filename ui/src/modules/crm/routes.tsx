import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/crm', title: 'Ön Kayıt Takibi (CRM)', guard: ROLE.APPLICATIONS },
  { path: '/crm/*', title: 'Ön Kayıt Takibi (CRM)', redirectTo: '/crm' },
]);
