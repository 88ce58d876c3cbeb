import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/messages/private-chat', title: 'Mesajlaşma' },
  { path: '/messages/contact', title: 'Mesajlaşma', redirectTo: '/messages/private-chat' },
  { path: '/messages', title: 'Mesajlaşma', redirectTo: '/messages/private-chat' },
  { path: '/messages/*', title: 'Mesajlaşma', redirectTo: '/messages/private-chat' },
]);
