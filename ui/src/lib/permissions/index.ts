export { can, toPermissionSet, EMPTY_PERMISSIONS, type PermissionRule, type PermissionSet } from './permissions';
export { PermissionGate } from './permission-gate';
export { useCan, usePermissions } from './use-permissions';
