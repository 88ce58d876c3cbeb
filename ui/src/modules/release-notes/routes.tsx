import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/release-notes', title: 'Sürüm Notları' },
]);
