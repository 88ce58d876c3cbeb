import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError, DEFAULT_ERROR_MESSAGE } from '@/lib/api';
import { notify } from '@/lib/toast';
import { createSessionStore } from '@/auth/session-store';
import { createMemoryStore } from '@/auth/test-storage';
import type { RefreshResult } from '@/auth/refresh-session-user';
import { createBranchSwitcher } from './switch-branch';

const tokens = (token: string) => ({ access: { token, expires: '' }, refresh: { token: `r-${token}`, expires: '' } });
const kadikoy = { id: 1, company_name: 'Kadıköy' };
const cankaya = { id: 2, company_name: 'Çankaya' };
const oldUser = { id: 7, company_id: 1, company: kadikoy, branches: [kadikoy, cankaya], authorization_keys: ['ROLE_BRANCHES', 'ROLE_USERS'] };
const switchedUser = { ...oldUser, company_id: 2, company: cankaya, authorization_keys: ['ROLE_DASHBOARD'] };

interface Pending {
  path: string;
  body: Record<string, unknown>;
  resolve: (answer: unknown) => void;
  reject: (error: unknown) => void;
}

/** A switcher over a real session store whose requests the test answers by hand. */
function setup() {
  const storage = createMemoryStore();
  const store = createSessionStore(() => storage);
  store.signIn({ tokens: tokens('eski'), user: oldUser });
  const requests: Pending[] = [];
  const post = (path: string, body: unknown) =>
    new Promise<unknown>((resolve, reject) => requests.push({ path, body: body as Record<string, unknown>, resolve, reject }));
  const refresh = vi.fn(async (): Promise<RefreshResult> => ({ user: store.get().user, status: 'fresh' }));
  const clearCaches = vi.fn();
  const navigate = vi.fn();
  const switchBranch = createBranchSwitcher({ store, post, refresh, clearCaches, navigate });
  return { storage, store, requests, refresh, clearCaches, navigate, switchBranch };
}

const settle = () => new Promise((done) => setTimeout(done, 0));

afterEach(() => vi.restoreAllMocks());

describe('switchBranch', () => {
  it('fails without a session and sends nothing', async () => {
    const { store, requests, switchBranch } = setup();
    store.clear();
    await expect(switchBranch(cankaya)).rejects.toThrow('switchBranch: oturum yok.');
    expect(requests).toHaveLength(0);
  });

  it('installs the answer as the session, empties the caches, re-reads the user and lands on the dashboard', async () => {
    const { store, requests, refresh, clearCaches, navigate, switchBranch } = setup();
    const done = switchBranch(cankaya);
    expect(store.get().phase).toBe('switching');
    expect(requests).toHaveLength(1);
    expect(requests[0]!.path).toBe('/auth/change/branch');
    expect(requests[0]!.body).toEqual({ ...oldUser, company_id: 2, company: cankaya });

    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser, site: { engine: 'v2' } });
    await done;
    const state = store.get();
    expect(state.phase).toBe('ready');
    expect(state.tokens?.access.token).toBe('yeni');
    expect(state.user?.company.id).toBe(2);
    expect(state.user?.site).toEqual({ engine: 'v2', has_v2_pages: false });
    // The keys are the answer's alone, not a mix with the old branch's.
    expect([...state.permissions]).toEqual(['ROLE_DASHBOARD']);
    expect(clearCaches).toHaveBeenCalledOnce();
    expect(refresh).toHaveBeenCalledOnce();
    expect(navigate).toHaveBeenCalledWith('/dashboard');
  });

  it('sends one request for two quick clicks on two branches', async () => {
    const { store, requests, switchBranch } = setup();
    const first = switchBranch(cankaya);
    await switchBranch(kadikoy);
    expect(requests).toHaveLength(1);
    expect(requests[0]!.body.company_id).toBe(2);
    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser });
    await first;
    expect(store.get().user?.company_id).toBe(2);
    // Once settled, the next switch goes out again.
    void switchBranch(kadikoy);
    expect(requests).toHaveLength(2);
  });

  it('changes nothing when the answer arrives after sign-out', async () => {
    const { store, requests, clearCaches, navigate, switchBranch } = setup();
    const done = switchBranch(cankaya);
    store.clear();
    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser });
    await done;
    expect(store.get()).toMatchObject({ phase: 'anonymous', tokens: null, user: null });
    expect(clearCaches).not.toHaveBeenCalled();
    expect(navigate).not.toHaveBeenCalled();
  });

  it('leaves a session signed in meanwhile alone, even one that started its own switch', async () => {
    const { store, requests, switchBranch } = setup();
    const first = switchBranch(cankaya);
    store.clear();
    store.signIn({ tokens: tokens('baska'), user: oldUser });
    const second = switchBranch(cankaya);
    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser });
    await first;
    expect(store.get()).toMatchObject({ phase: 'switching', tokens: tokens('baska') });
    requests[1]!.resolve({ tokens: tokens('ikinci'), user: switchedUser });
    await second;
    expect(store.get()).toMatchObject({ phase: 'ready', tokens: tokens('ikinci') });
  });

  it.each([
    ['no tokens', { tokens: null, user: switchedUser }],
    ['an empty access token', { tokens: tokens(''), user: switchedUser }],
    ['a user without company.id', { tokens: tokens('yeni'), user: { ...switchedUser, company: { company_name: 'Çankaya' } } }],
    ['no user', { tokens: tokens('yeni') }],
    ['an empty body', null],
  ])('keeps the old session on an answer with %s and shows the default error', async (_case, answer) => {
    const error = vi.spyOn(notify, 'error');
    const { store, requests, clearCaches, navigate, switchBranch } = setup();
    const before = store.get();
    const done = switchBranch(cankaya);
    requests[0]!.resolve(answer);
    await done;
    expect(store.get()).toMatchObject({ phase: 'ready', tokens: before.tokens, user: before.user, permissions: before.permissions });
    expect(error).toHaveBeenCalledWith(DEFAULT_ERROR_MESSAGE);
    expect(clearCaches).not.toHaveBeenCalled();
    expect(navigate).not.toHaveBeenCalled();
  });

  it('reports a refused switch with the service message and keeps everything', async () => {
    const error = vi.spyOn(notify, 'error');
    const { store, requests, clearCaches, switchBranch } = setup();
    const done = switchBranch(cankaya);
    requests[0]!.reject(new ApiError({ message: 'Bu şubeye geçiş yetkiniz yok.', status: 403 }));
    await done;
    expect(store.get()).toMatchObject({ phase: 'ready', tokens: tokens('eski') });
    expect(error).toHaveBeenCalledWith('Bu şubeye geçiş yetkiniz yok.', {});
    expect(clearCaches).not.toHaveBeenCalled();
  });

  it('says nothing about a failure that arrives after sign-out', async () => {
    const error = vi.spyOn(notify, 'error');
    const { store, requests, switchBranch } = setup();
    const done = switchBranch(cankaya);
    store.clear();
    requests[0]!.reject(new ApiError({ message: 'Sunucuya ulaşılamadı.', isNetwork: true }));
    await done;
    expect(error).not.toHaveBeenCalled();
    expect(store.get().phase).toBe('anonymous');
  });

  it('keeps the old session and reports it when the answer cannot be stored', async () => {
    const error = vi.spyOn(notify, 'error');
    const { storage, store, requests, clearCaches, switchBranch } = setup();
    vi.spyOn(storage, 'set').mockImplementation(() => {
      throw new Error('Depolama dolu.');
    });
    const done = switchBranch(cankaya);
    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser });
    await done;
    expect(store.get()).toMatchObject({ phase: 'ready', tokens: tokens('eski'), user: oldUser });
    expect(error).toHaveBeenCalledWith(DEFAULT_ERROR_MESSAGE, {});
    expect(clearCaches).not.toHaveBeenCalled();
  });

  it('keeps the switched user when the re-read fails', async () => {
    const { store, requests, refresh, navigate, switchBranch } = setup();
    refresh.mockResolvedValueOnce({ user: null, status: 'unreachable' });
    const done = switchBranch(cankaya);
    requests[0]!.resolve({ tokens: tokens('yeni'), user: switchedUser });
    await done;
    await settle();
    expect(store.get()).toMatchObject({ phase: 'ready', user: switchedUser });
    expect(navigate).toHaveBeenCalledWith('/dashboard');
  });
});
