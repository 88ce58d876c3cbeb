import { usePermissions } from '@/auth/hooks';
import { can, type PermissionRule } from './permissions';

export { usePermissions };

/** Whether the signed-in user passes the rule. */
export const useCan = (rule: PermissionRule): boolean => can(usePermissions(), rule);
