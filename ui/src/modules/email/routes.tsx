import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/email/:box', title: 'E-Posta' },
  { path: '/email/details/:box/:account_id/:uid', title: 'E-Posta Detayı' },
  { path: '/email', title: 'E-Posta', redirectTo: '/email/inbox' },
  { path: '/email/*', title: 'E-Posta', redirectTo: '/email/inbox' },
]);
