import { defineRoutes } from '@/lib/routing';

export default defineRoutes([
  { path: '/device-operations/my-devices', title: 'Cihazlarım', guard: 'ROLE_DEVICES' },
  { path: '/device-operations/my-devices/:id/:chip_id', title: 'Cihaz Detayı', guard: 'ROLE_DEVICES_EDIT' },
  { path: '/device-operations/cards', title: 'Tanımlı Kartlar', guard: 'ROLE_DEVICES_DEFINED_CARDS' },
  { path: '/device-operations', title: 'Cihaz İşlemleri', redirectTo: '/device-operations/my-devices' },
  { path: '/device-operations/*', title: 'Cihazlarım', redirectTo: '/device-operations/my-devices' },
]);
