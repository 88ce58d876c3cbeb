import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/tickets', title: 'Destek Talepleri', guard: 'ROLE_SUPPORT_REQUESTS' },
]);
