export { can, toPermissionSet, EMPTY_PERMISSIONS, type PermissionRule, type PermissionSet } from './permissions';
export { ROLE, type PermissionKey } from './keys';
