import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/todos', title: 'Notlarım' },
]);
