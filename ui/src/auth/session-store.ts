import { EMPTY_PERMISSIONS, toPermissionSet, type PermissionSet } from '@/lib/permissions/permissions';
import { platform } from '@/platform/platform';
import type { KeyValueStore } from '@/platform/storage';
import {
  importLegacySession,
  LEGACY_KEY,
  normaliseSite,
  parseSessionRecord,
  SESSION_KEY,
  type SessionCompany,
  type SessionTokens,
  type SessionUser,
} from './session-record';

export type SessionPhase = 'anonymous' | 'restoring' | 'ready' | 'switching';

export interface SessionState {
  readonly phase: SessionPhase;
  readonly tokens: SessionTokens | null;
  readonly user: SessionUser | null;
  readonly permissions: PermissionSet;
}

export interface SignInResult {
  tokens: SessionTokens;
  user: SessionUser;
  site?: unknown;
}

type Listener = (state: SessionState) => void;

const INITIAL: SessionState = Object.freeze({ phase: 'anonymous', tokens: null, user: null, permissions: EMPTY_PERMISSIONS });

export type SessionStore = ReturnType<typeof createSessionStore>;

/** The one owner of the session and the only writer of its stored record. */
export function createSessionStore(storageOf: () => KeyValueStore) {
  let state: SessionState = INITIAL;
  let signingOut = false;
  const listeners = new Set<Listener>();

  const publish = (next: SessionState) => {
    state = Object.freeze(next);
    for (const listener of [...listeners]) listener(state);
  };
  const persist = (tokens: SessionTokens, user: SessionUser) => storageOf().set(SESSION_KEY, { v: 1, tokens, user });
  const install = (phase: SessionPhase, tokens: SessionTokens, user: SessionUser) =>
    publish({ phase, tokens, user, permissions: toPermissionSet(user.authorization_keys) });
  const hasSession = () => state.tokens !== null && state.user !== null;

  return {
    get: (): SessionState => state,
    subscribe(listener: Listener): () => void {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    isSignedIn: hasSession,
    /** Set by sign-out so that the guard does not remember the page being left. */
    isSigningOut: () => signingOut,
    markSigningOut() {
      signingOut = true;
    },

    bootstrap(): void {
      if (hasSession()) return;
      const storage = storageOf();
      let record = parseSessionRecord(storage.get(SESSION_KEY));
      if (!record) {
        record = importLegacySession(storage);
        if (record) persist(record.tokens, record.user);
      }
      if (record) install('restoring', record.tokens, record.user);
    },

    signIn({ tokens, user, site }: SignInResult): void {
      signingOut = false;
      const next = site === undefined ? user : { ...user, site: normaliseSite(site) };
      persist(tokens, next);
      install(state.phase === 'switching' ? 'switching' : 'ready', tokens, next);
    },

    setUser(user: SessionUser): void {
      if (!hasSession()) return;
      persist(state.tokens!, user);
      install(state.phase, state.tokens!, user);
    },

    setTokens(tokens: SessionTokens): void {
      if (!hasSession()) return;
      persist(tokens, state.user!);
      publish({ ...state, tokens });
    },

    patchCompany(fields: Partial<SessionCompany>): void {
      if (!hasSession()) return;
      const user = { ...state.user!, company: { ...state.user!.company, ...fields } };
      persist(state.tokens!, user);
      publish({ ...state, user });
    },

    setPhase(phase: SessionPhase): void {
      if (!hasSession() || phase === 'anonymous' || phase === state.phase) return;
      publish({ ...state, phase });
    },

    clear({ removeLegacy = false }: { removeLegacy?: boolean } = {}): void {
      const storage = storageOf();
      storage.remove(SESSION_KEY);
      if (removeLegacy) storage.remove(LEGACY_KEY);
      if (state !== INITIAL) publish(INITIAL);
    },
  };
}

/** Read through `platform` on every use: the desktop adapter may replace its storage at start. */
export const sessionStore = createSessionStore(() => platform.authStorage);
