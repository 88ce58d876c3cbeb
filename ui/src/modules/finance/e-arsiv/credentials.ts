// The portal credentials of the signed-in session: only in the platform's memory-only secret store under "gib",
// never in query keys, storage, toasts or the console. Cleared on sign-out (the session end empties the store),
// "Güvenli Çıkış" and a failed credentials call.
import { platform } from '@/platform/platform';

export interface GibCredentials {
  username: string;
  password: string;
}

const SECRET = 'gib';
export const NO_CREDENTIALS = 'GİB erişim bilgileri alınamadı. Hesap ayarlarından GİB bilgilerinizi kontrol edin.';

/** Credentials of an answer, present only when both texts are non-empty. */
export function credentialsOf(value: unknown): GibCredentials | null {
  if (typeof value !== 'object' || value === null) return null;
  const { username, password } = value as { username?: unknown; password?: unknown };
  if (typeof username !== 'string' || typeof password !== 'string') return null;
  return username.trim() !== '' && password !== '' ? { username, password } : null;
}

export function storedCredentials(): GibCredentials | null {
  const text = platform.secretStore.get(SECRET);
  if (!text) return null;
  try {
    return credentialsOf(JSON.parse(text));
  } catch {
    return null;
  }
}

export function storeCredentials(credentials: GibCredentials | null): void {
  platform.secretStore.set(SECRET, credentials ? JSON.stringify(credentials) : null);
}

/** Empty strings when there are none: what the service takes then. */
export const credentialFields = (credentials: GibCredentials | null): GibCredentials => ({
  username: credentials?.username ?? '',
  password: credentials?.password ?? '',
});
