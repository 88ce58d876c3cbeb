import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/finance/current-accounts', title: 'Cari Hesaplar' },
  { path: '/finance/current-accounts/lists/detail/:id', title: 'Cari Hesap Detayı' },
]);
