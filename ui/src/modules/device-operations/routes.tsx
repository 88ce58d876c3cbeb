import { defineRoutes } from '@/lib/routing';
import { ROLE } from '@/lib/permissions';

export default defineRoutes([
  { path: '/device-operations/my-devices', title: 'Cihazlarım', guard: ROLE.DEVICES },
  { path: '/device-operations/my-devices/:id/:chip_id', title: 'Cihaz Detayı', guard: ROLE.DEVICES_EDIT },
  { path: '/device-operations/cards', title: 'Tanımlı Kartlar', guard: ROLE.DEVICES_DEFINED_CARDS },
  { path: '/device-operations', title: 'Cihaz İşlemleri', redirectTo: '/device-operations/my-devices' },
  { path: '/device-operations/*', title: 'Cihazlarım', redirectTo: '/device-operations/my-devices' },
]);
