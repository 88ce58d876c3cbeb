import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/site-operations/announcement', title: 'Duyuru İşlemleri', redirectTo: '/site-operations/announcement/list' },
  { path: '/site-operations/announcement/list', title: 'Duyurular', guard: ROLE.SITE_OPERATIONS_ANNOUNCEMENTS },
  { path: '/site-operations/announcement/types', title: 'Duyuru Tipleri', guard: ROLE.SITE_OPERATIONS_ANNOUNCEMENTS_TYPE },
]);
