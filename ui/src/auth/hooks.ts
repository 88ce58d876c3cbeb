import { useSyncExternalStore } from 'react';
import type { PermissionSet } from '@/lib/permissions/permissions';
import type { SessionUser } from './session-record';
import { sessionStore, type SessionState } from './session-store';

export const useSession = (): SessionState => useSyncExternalStore(sessionStore.subscribe, sessionStore.get);

/** The signed-in user, or null. */
export const useSessionUser = (): SessionUser | null => useSession().user;

/** The signed-in user's permission keys; a new set whenever the user record is replaced. */
export const usePermissions = (): PermissionSet => useSession().permissions;
