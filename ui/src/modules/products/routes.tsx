import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/products/lists', title: 'Ürünler', guard: ROLE.PRODUCTS },
  { path: '/products/orders', title: 'Siparişler', guard: ROLE.PRODUCTS_CREATE },
  { path: '/products/order/details', title: 'Sipariş Detayları', guard: ROLE.PRODUCTS_CREATE },
  { path: '/products', title: 'Ürünler', redirectTo: '/products/lists' },
  { path: '/products/*', title: 'Ürünler', redirectTo: '/products/lists' },
]);
