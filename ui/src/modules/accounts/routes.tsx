import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/account/settings', title: 'Ayarlar' },
  { path: '/account', title: 'Ayarlar', redirectTo: '/account/settings' },
  { path: '/account/*', title: 'Ayarlar', redirectTo: '/account/settings' },
]);
