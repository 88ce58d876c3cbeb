import { useSyncExternalStore } from 'react';
import { can, type PermissionRule, type PermissionSet } from '@/lib/permissions/permissions';
import type { SessionUser } from './session-record';
import { sessionStore, type SessionState } from './session-store';

export const useSession = (): SessionState => useSyncExternalStore(sessionStore.subscribe, sessionStore.get);

/** The signed-in user, or null. */
export const useSessionUser = (): SessionUser | null => useSession().user;

/** The signed-in user's permission keys; a new set whenever the user record is replaced. */
export const usePermissions = (): PermissionSet => useSession().permissions;

/** Whether the signed-in user passes the rule. */
export const useCan = (rule: PermissionRule): boolean => can(usePermissions(), rule);
