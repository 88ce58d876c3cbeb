import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/stock/items', title: 'Ürünler', guard: ROLE.STOCK_ITEMS },
  { path: '/stock/categories', title: 'Kategoriler', guard: ROLE.STOCK_CATEGORIES },
  { path: '/stock/movements', title: 'Stok Hareketleri', guard: ROLE.STOCK_MOVEMENTS },
  { path: '/stock', title: 'Stok Yönetimi', redirectTo: '/stock/items' },
  { path: '/stock/*', title: 'Ürünler', redirectTo: '/stock/items' },
]);
