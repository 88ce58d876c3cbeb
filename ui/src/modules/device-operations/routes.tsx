import { defineRoutes, page } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/device-operations/my-devices', title: 'Cihazlarım', guard: ROLE.DEVICES, page: page(() => import('./pages/my-devices-page')) },
  { path: '/device-operations/my-devices/:id/:chip_id', title: 'Cihaz Detayı', guard: ROLE.DEVICES_EDIT, page: page(() => import('./pages/device-detail-page')) },
  { path: '/device-operations/cards', title: 'Tanımlı Kartlar', guard: ROLE.DEVICES_DEFINED_CARDS, page: page(() => import('./pages/cards-page')) },
  { path: '/device-operations', title: 'Cihaz İşlemleri', redirectTo: '/device-operations/my-devices' },
  { path: '/device-operations/*', title: 'Cihazlarım', redirectTo: '/device-operations/my-devices' },
]);
