import type { ApiError } from '@/lib/api';
import { currentLocation, navigateTo } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { platform } from '@/platform/platform';
import { previewState } from '@/platform/preview';
import { notify } from '@/lib/toast';
import { returnLocationOf } from './return-path';
import { sessionStore } from './session-store';

/** Everything that belongs to a session besides the store: cached server data, secrets, open previews, push. */
function resetSessionServices(): void {
  queryClient.clear();
  platform.secretStore.clear();
  previewState.close();
  platform.notifications.teardown();
}

/**
 * The service rejected the session's token. Parallel rejections end it once: the later ones find no tokens.
 * The page being left is remembered so the next sign-in returns there.
 */
export function endSession(error: ApiError): void {
  const { tokens, phase } = sessionStore.get();
  if (!tokens) return;
  const location = currentLocation();
  const from = location ? returnLocationOf(location) : undefined;
  sessionStore.clear();
  resetSessionServices();
  // One id for every rejected request of the moment: several 401s show one toast.
  if (phase !== 'restoring') notify.error(error.message, { id: 'session-expired' });
  navigateTo('/auth/login', { replace: true, state: from ? { from } : {} });
}

/** "Çıkış Yap": no call to the service; the next sign-in starts on "/". */
export function signOut(): void {
  sessionStore.markSigningOut();
  sessionStore.clear({ removeLegacy: true });
  resetSessionServices();
  navigateTo('/auth/login', { replace: true });
}
