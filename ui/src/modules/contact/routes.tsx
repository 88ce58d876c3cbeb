import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/contact', title: 'İletişim İşlemleri', redirectTo: { firstAllowed: ['/site-operations/contact/info', '/site-operations/contact/list'] } },
  { path: '/site-operations/contact/info', title: 'İletişim Bilgileri', guard: ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS_SETTINGS },
  { path: '/site-operations/contact/list', title: 'İletişim Talepleri', guard: ROLE.SITE_OPERATIONS_COMMUNICATION_OPERATIONS_CONTACT_REQUESTS },
]);
