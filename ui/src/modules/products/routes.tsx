import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/products/lists', title: 'Ürünler', guard: 'ROLE_PRODUCTS' },
  { path: '/products/orders', title: 'Siparişler', guard: 'ROLE_PRODUCTS_CREATE' },
  { path: '/products/order/details', title: 'Sipariş Detayları', guard: 'ROLE_PRODUCTS_CREATE' },
  { path: '/products', title: 'Ürünler', redirectTo: '/products/lists' },
  { path: '/products/*', title: 'Ürünler', redirectTo: '/products/lists' },
]);
