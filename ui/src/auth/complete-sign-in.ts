import { DEFAULT_ERROR_MESSAGE } from '@/lib/api';
import { notify } from '@/lib/toast';
import { refreshSessionUser } from './refresh-session-user';
import { parseSignInResult } from './session-record';
import { sessionStore, type SignInResult } from './session-store';

/** Installs a fresh session; the full user record is read again in the background. */
export function completeSignIn(result: SignInResult): void {
  sessionStore.signIn(result);
  void refreshSessionUser().catch(() => {});
}

/** A sign-in answer that cannot carry a session (no token, no usable user) is reported, never stored. */
export function startSessionFrom(answer: unknown): boolean {
  const result = parseSignInResult(answer);
  if (!result) {
    notify.error(DEFAULT_ERROR_MESSAGE);
    return false;
  }
  completeSignIn(result);
  return true;
}
