import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/meetings', title: 'Toplantılar', redirectTo: '/meetings/parent-meeting' },
  { path: '/meetings/parent-meeting', title: 'Veli Toplantıları' },
  { path: '/meetings/live/:id', title: 'Toplantı', chrome: 'fullscreen' },
]);
