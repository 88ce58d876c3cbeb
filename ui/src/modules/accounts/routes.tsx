import { defineRoutes, page } from '@/lib/routing';

export default defineRoutes([
  { path: '/account/settings', title: 'Ayarlar', page: page(() => import('./pages/settings-page')) },
  { path: '/account', title: 'Ayarlar', redirectTo: '/account/settings' },
  { path: '/account/*', title: 'Ayarlar', redirectTo: '/account/settings' },
]);
