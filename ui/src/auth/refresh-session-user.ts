import { apiClient, isApiError } from '@/lib/api';
import { isSessionUser, type SessionUser } from './session-record';
import { sessionStore, type SessionStore } from './session-store';

export type RefreshStatus = 'fresh' | 'superseded' | 'unreachable' | 'kept';

export interface RefreshResult {
  user: SessionUser | null;
  status: RefreshStatus;
}

const INVALID_BODY = 'GET /company/list: boş ya da geçersiz yanıt';

const isTransient = (error: unknown) =>
  isApiError(error) && (error.isNetwork || (error.status !== undefined && error.status >= 500));
const is401 = (error: unknown) => isApiError(error) && error.status === 401;

function detailOf(error: unknown): string {
  if (isApiError(error)) return `durum ${error.status ?? 'yok'}: ${error.message}`;
  return error instanceof Error ? error.message : String(error);
}

/**
 * Re-reads the signed-in user. Calls are numbered: a result made with an older token, or overtaken by a later
 * call that already completed, is discarded. Only a 401 escapes; other failures keep the user in hand.
 */
export function createUserRefresher(store: SessionStore) {
  let issued = 0;
  let latestApplied = 0;

  return async function refreshSessionUser({ timeoutMs }: { timeoutMs?: number } = {}): Promise<RefreshResult> {
    const { tokens, user } = store.get();
    if (!tokens || !user) throw new Error('refreshSessionUser: oturum yok.');
    const token = tokens.access.token;
    const number = ++issued;
    const deadline = timeoutMs === undefined ? null : Date.now() + timeoutMs;
    const tokenChanged = () => store.get().tokens?.access.token !== token;
    const timeLeft = () => (deadline === null ? true : Date.now() < deadline);

    const read = async (): Promise<SessionUser> => {
      const { data } = await apiClient.get<unknown>('/company/list', {
        params: { user_id: user.id, company_id: user.company_id },
        timeout: deadline === null ? undefined : Math.max(1, deadline - Date.now()),
      });
      // A body without the ids the session stands on would break the stored record; treat it as invalid.
      if (!isSessionUser(data)) throw new Error(INVALID_BODY);
      return data;
    };

    let body: SessionUser;
    try {
      try {
        body = await read();
      } catch (error) {
        if (is401(error) || !isTransient(error) || tokenChanged() || !timeLeft()) throw error;
        body = await read();
      }
    } catch (error) {
      if (is401(error)) throw error;
      console.warn(`Oturum bilgisi yenilenemedi; eldeki kullanıcıyla devam ediliyor (${detailOf(error)}).`);
      return { user: store.get().user, status: isTransient(error) ? 'unreachable' : 'kept' };
    }

    if (tokenChanged() || latestApplied > number) return { user: store.get().user, status: 'superseded' };
    latestApplied = number;
    store.setUser(body);
    return { user: body, status: 'fresh' };
  };
}

export const refreshSessionUser = createUserRefresher(sessionStore);
