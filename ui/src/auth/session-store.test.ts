import { describe, expect, it, vi } from 'vitest';
import { LEGACY_IMPORTED_KEY, LEGACY_KEY, SESSION_KEY } from './session-record';
import { createSessionStore } from './session-store';
import { createMemoryStore } from './test-storage';

const tokens = { access: { token: 'a1', expires: 'x' }, refresh: { token: 'r1', expires: 'y' } };
const user = { id: 7, company_id: 1, company: { id: 1 }, authorization_keys: ['ROLE_DASHBOARD', '', 3] };

function setup(initial: Record<string, string> = {}) {
  const storage = createMemoryStore(initial);
  const store = createSessionStore(() => storage);
  return { storage, store };
}

describe('sessionStore', () => {
  it('restores a stored record: phase restoring with its tokens, user and permissions', () => {
    const { store } = setup({ [SESSION_KEY]: JSON.stringify({ v: 1, tokens, user }) });
    store.bootstrap();
    expect(store.get()).toMatchObject({ phase: 'restoring', tokens, user });
    expect([...store.get().permissions]).toEqual(['ROLE_DASHBOARD']);
  });

  it.each([
    ['version 2', { v: 2, tokens, user }],
    ['an empty token', { v: 1, tokens: { ...tokens, access: { token: '', expires: '' } }, user }],
    ['a user without company.id', { v: 1, tokens, user: { ...user, company: {} } }],
  ])('starts signed out with a stored record of %s', (_name, record) => {
    const { store } = setup({ [SESSION_KEY]: JSON.stringify(record) });
    store.bootstrap();
    expect(store.get().phase).toBe('anonymous');
    expect(store.isSignedIn()).toBe(false);
  });

  it('signs in from the legacy state once; after a sign-out the next start stays signed out', () => {
    const legacy = JSON.stringify({ auth: JSON.stringify({ isAuthorized: true, tokens, user }) });
    const { store, storage } = setup({ [LEGACY_KEY]: legacy });
    store.bootstrap();
    expect(store.get().phase).toBe('restoring');
    expect(JSON.parse(storage.texts.get(SESSION_KEY)!)).toEqual({ v: 1, tokens, user });
    expect(storage.texts.get(LEGACY_IMPORTED_KEY)).toBe('true');

    store.clear({ removeLegacy: true });
    expect(storage.texts.has(SESSION_KEY)).toBe(false);
    expect(storage.texts.has(LEGACY_KEY)).toBe(false);
    storage.texts.set(LEGACY_KEY, legacy);
    const again = createSessionStore(() => storage);
    again.bootstrap();
    expect(again.get().phase).toBe('anonymous');
  });

  it('keeps the legacy state when a session ends on a rejected token', () => {
    const { store, storage } = setup({ [LEGACY_KEY]: '{}' });
    store.signIn({ tokens, user });
    store.clear();
    expect(storage.texts.has(LEGACY_KEY)).toBe(true);
  });

  it('stores the record on sign-in with the site normalised, and stays switching while switching', () => {
    const { store, storage } = setup();
    store.signIn({ tokens, user, site: { engine: 'nope' } });
    expect(store.get().phase).toBe('ready');
    expect(JSON.parse(storage.texts.get(SESSION_KEY)!).user.site).toEqual({ engine: 'legacy', has_v2_pages: false });
    store.setPhase('switching');
    store.signIn({ tokens: { ...tokens, access: { token: 'a2', expires: 'x' } }, user, site: { engine: 'v2', has_v2_pages: true } });
    expect(store.get().phase).toBe('switching');
    expect(store.get().user?.site).toEqual({ engine: 'v2', has_v2_pages: true });
  });

  it('ignores changes without a session, and phase changes to anonymous or to the same phase', () => {
    const { store, storage } = setup();
    const listener = vi.fn();
    store.subscribe(listener);
    store.setUser(user);
    store.setTokens(tokens);
    store.patchCompany({ is_maintance: true });
    store.setPhase('ready');
    store.clear();
    expect(listener).not.toHaveBeenCalled();
    expect(storage.texts.has(SESSION_KEY)).toBe(false);

    store.signIn({ tokens, user });
    listener.mockClear();
    store.setPhase('ready');
    store.setPhase('anonymous');
    expect(listener).not.toHaveBeenCalled();
  });

  it('replaces the state object on every change and recomputes permissions with a new user', () => {
    const { store, storage } = setup();
    store.signIn({ tokens, user });
    const before = store.get();
    store.setUser({ ...user, authorization_keys: ['ROLE_USERS'] });
    expect(store.get()).not.toBe(before);
    expect([...store.get().permissions]).toEqual(['ROLE_USERS']);
    store.patchCompany({ is_maintance: true });
    expect(JSON.parse(storage.texts.get(SESSION_KEY)!).user.company).toEqual({ id: 1, is_maintance: true });
    store.setTokens({ ...tokens, access: { token: 'a3', expires: 'z' } });
    expect(JSON.parse(storage.texts.get(SESSION_KEY)!).tokens.access.token).toBe('a3');
  });

  it('does not restore over a session already in memory', () => {
    const { store } = setup({ [SESSION_KEY]: JSON.stringify({ v: 1, tokens, user }) });
    store.signIn({ tokens: { ...tokens, access: { token: 'live', expires: '' } }, user });
    store.bootstrap();
    expect(store.get()).toMatchObject({ phase: 'ready', tokens: { access: { token: 'live' } } });
  });
});
