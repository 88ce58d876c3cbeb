import { refreshSessionUser } from './refresh-session-user';
import { sessionStore } from './session-store';

const RESTORE_LIMIT_MS = 10_000;
let restoredToken: string | null = null;

/**
 * A stored session is re-read once per token with a time limit, then used either way; when the service could
 * not be reached it is read once more in the background. A 401 has already ended the session by then.
 */
export function restoreSession(): void {
  const { phase, tokens } = sessionStore.get();
  if (phase !== 'restoring' || !tokens) return;
  const token = tokens.access.token;
  if (restoredToken === token) return;
  restoredToken = token;
  void refreshSessionUser({ timeoutMs: RESTORE_LIMIT_MS })
    .then(
      (result) => result.status,
      () => null,
    )
    .then((status) => {
      if (sessionStore.get().phase === 'restoring') sessionStore.setPhase('ready');
      if (status === 'unreachable' && sessionStore.get().tokens?.access.token === token) {
        void refreshSessionUser().catch(() => {});
      }
    });
}
