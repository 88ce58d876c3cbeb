import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/stock/items', title: 'Ürünler', guard: 'ROLE_STOCK_ITEMS' },
  { path: '/stock/categories', title: 'Kategoriler', guard: 'ROLE_STOCK_CATEGORIES' },
  { path: '/stock/movements', title: 'Stok Hareketleri', guard: 'ROLE_STOCK_MOVEMENTS' },
  { path: '/stock', title: 'Stok Yönetimi', redirectTo: '/stock/items' },
  { path: '/stock/*', title: 'Ürünler', redirectTo: '/stock/items' },
]);
