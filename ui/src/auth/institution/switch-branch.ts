import { apiClient, DEFAULT_ERROR_MESSAGE } from '@/lib/api';
import { navigateTo } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { reportError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { refreshSessionUser, type RefreshResult } from '@/auth/refresh-session-user';
import { parseSignInResult } from '@/auth/session-record';
import { sessionStore, type SessionStore } from '@/auth/session-store';
import type { BranchCompany } from './branches-of';

export const DASHBOARD_PATH = '/dashboard';
/** The re-read after a switch keeps the splash up; like the restore at start, it is not waited for forever. */
const REFRESH_TIMEOUT_MS = 10_000;

export interface BranchSwitchDeps {
  store: SessionStore;
  post: (path: string, body: unknown) => Promise<unknown>;
  refresh: (options: { timeoutMs?: number }) => Promise<RefreshResult>;
  clearCaches: () => void;
  navigate: (path: string) => void;
}

/**
 * Moves the session to another branch of the institution. The session phase `switching` is the lock: a second
 * call while one runs does nothing. An answer that arrives after the session changed (sign-out, new sign-in) is
 * dropped; an answer that cannot carry a session keeps the old one. Resolves once the switch settled.
 */
export function createBranchSwitcher({ store, post, refresh, clearCaches, navigate }: BranchSwitchDeps) {
  return async function switchBranch(branch: BranchCompany): Promise<void> {
    const { tokens, user, phase } = store.get();
    if (!tokens || !user) throw new Error('switchBranch: oturum yok.');
    if (phase === 'switching') return;

    const sentWith = tokens.access.token;
    let ownToken = sentWith;
    // The session this switch started from, or the one it installed: anything else changed hands meanwhile.
    const stillOurs = () => {
      const current = store.get().tokens?.access.token;
      return current === sentWith || current === ownToken;
    };
    store.setPhase('switching');
    try {
      const answer = await post('/auth/change/branch', { ...user, company_id: branch.id, company: branch });
      if (store.get().tokens?.access.token !== sentWith) return;
      // The answer becomes the session as a whole, its permission keys included; a half answer is refused.
      const result = parseSignInResult(answer);
      if (!result) {
        notify.error(DEFAULT_ERROR_MESSAGE);
        return;
      }
      store.signIn(result);
      ownToken = result.tokens.access.token;
      clearCaches();
      // Only a 401 escapes the re-read, and it has ended the session already; other failures keep the answer's user.
      await refresh({ timeoutMs: REFRESH_TIMEOUT_MS });
      if (store.get().tokens?.access.token === ownToken) navigate(DASHBOARD_PATH);
    } catch (error) {
      if (stillOurs()) reportError(error);
    } finally {
      if (stillOurs()) store.setPhase('ready');
    }
  };
}

/** Everything of the old branch goes: cached server data and the per-tab secrets. */
function clearBranchCaches(): void {
  queryClient.clear();
  platform.secretStore.clear();
}

export const switchBranch = createBranchSwitcher({
  store: sessionStore,
  post: async (path, body) => (await apiClient.post<unknown>(path, body)).data,
  refresh: refreshSessionUser,
  clearCaches: clearBranchCaches,
  navigate: (path) => navigateTo(path, { replace: true }),
});
