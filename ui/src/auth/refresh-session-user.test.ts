import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { createUserRefresher } from './refresh-session-user';
import { createSessionStore } from './session-store';
import { createMemoryStore } from './test-storage';

type Handler = (request: IncomingMessage, response: ServerResponse) => void;

// A loopback service whose answers each test scripts, one handler per request in order.
let server: Server;
let handlers: Handler[] = [];
let requests: URL[] = [];

const json = (status: number, body: unknown, delayMs = 0): Handler => (_request, response) => {
  setTimeout(() => {
    response.writeHead(status, { 'content-type': 'application/json', 'access-control-allow-origin': '*' });
    response.end(JSON.stringify(body));
  }, delayMs);
};
const never: Handler = () => {};

beforeAll(async () => {
  server = createServer((request, response) => {
    requests.push(new URL(request.url ?? '/', 'http://x'));
    (handlers.shift() ?? json(500, { message: 'beklenmeyen istek' }))(request, response);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const { port } = server.address() as AddressInfo;
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${port}/v1` });
});
afterAll(async () => {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});
afterEach(() => {
  handlers = [];
  requests = [];
  vi.restoreAllMocks();
});

const tokens = (token: string) => ({ access: { token, expires: '' }, refresh: { token: `r-${token}`, expires: '' } });
const user = (name: string) => ({ id: 7, company_id: 1, company: { id: 1 }, name });

function signedIn() {
  const store = createSessionStore(() => createMemoryStore());
  store.signIn({ tokens: tokens('a1'), user: user('kayıtlı') });
  return { store, refresh: createUserRefresher(store) };
}

describe('refreshSessionUser', () => {
  it('reads the user with its ids and installs it', async () => {
    const { store, refresh } = signedIn();
    handlers = [json(200, user('yeni'))];
    await expect(refresh()).resolves.toEqual({ user: user('yeni'), status: 'fresh' });
    expect(store.get().user?.name).toBe('yeni');
    expect(requests[0]?.pathname).toBe('/v1/company/list');
    expect(Object.fromEntries(requests[0]!.searchParams)).toEqual({ user_id: '7', company_id: '1' });
  });

  it('applies only the newest result: an overtaken call reports superseded and changes nothing', async () => {
    const { store, refresh } = signedIn();
    // The first answer is held until the second call has been answered, whatever the machine's speed.
    let release!: () => void;
    const held = new Promise<void>((done) => (release = done));
    handlers = [(request, response) => void held.then(() => json(200, user('eski'))(request, response)), json(200, user('yeni'))];
    const slow = refresh();
    await vi.waitFor(() => expect(requests).toHaveLength(1));
    const fast = await refresh();
    expect(fast.status).toBe('fresh');
    release();
    await expect(slow).resolves.toEqual({ user: user('yeni'), status: 'superseded' });
    expect(store.get().user?.name).toBe('yeni');
  });

  it('discards a result made with a token the session no longer holds', async () => {
    const { store, refresh } = signedIn();
    handlers = [json(200, user('eski token'), 80)];
    const pending = refresh();
    store.signIn({ tokens: tokens('a2'), user: user('yeniden giriş') });
    await expect(pending).resolves.toMatchObject({ status: 'superseded', user: { name: 'yeniden giriş' } });
    expect(store.get().user?.name).toBe('yeniden giriş');
  });

  it('tries a server failure once more, then keeps the user as unreachable with a logged reason', async () => {
    const { store, refresh } = signedIn();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    handlers = [json(503, { message: 'Bakımdayız' }), json(200, user('ikinci deneme'))];
    await expect(refresh()).resolves.toMatchObject({ status: 'fresh', user: { name: 'ikinci deneme' } });

    handlers = [json(500, { message: 'Sunucu hatası' }), json(502, { message: 'Ağ geçidi' })];
    await expect(refresh()).resolves.toMatchObject({ status: 'unreachable', user: { name: 'ikinci deneme' } });
    expect(warn).toHaveBeenLastCalledWith('Oturum bilgisi yenilenemedi; eldeki kullanıcıyla devam ediliyor (durum 502: Ağ geçidi).');
    expect(store.get().user?.name).toBe('ikinci deneme');
  });

  it.each([
    ['a refusal', json(403, { message: 'Yetkiniz yok' }), 'durum 403: Yetkiniz yok'],
    ['a body that is not a user record', json(200, 'tamam'), 'GET /company/list: boş ya da geçersiz yanıt'],
    ['a user without company.id', json(200, { id: 7, company_id: 1, company: {} }), 'GET /company/list: boş ya da geçersiz yanıt'],
  ])('keeps the user after %s, without a second try', async (_name, handler, detail) => {
    const { store, refresh } = signedIn();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    handlers = [handler];
    await expect(refresh()).resolves.toMatchObject({ status: 'kept', user: { name: 'kayıtlı' } });
    expect(requests).toHaveLength(1);
    expect(warn).toHaveBeenCalledWith(`Oturum bilgisi yenilenemedi; eldeki kullanıcıyla devam ediliyor (${detail}).`);
    expect(store.get().user?.name).toBe('kayıtlı');
  });

  it('re-raises a 401', async () => {
    const { refresh } = signedIn();
    handlers = [json(401, { message: 'Oturumunuzun süresi doldu.' })];
    await expect(refresh()).rejects.toMatchObject({ name: 'ApiError', status: 401, message: 'Oturumunuzun süresi doldu.' });
  });

  it('gives up at the time limit and does not retry after it', async () => {
    const { refresh } = signedIn();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    handlers = [never, never];
    const started = Date.now();
    await expect(refresh({ timeoutMs: 200 })).resolves.toMatchObject({ status: 'unreachable', user: { name: 'kayıtlı' } });
    expect(Date.now() - started).toBeLessThan(2000);
    expect(requests).toHaveLength(1);
  });

  it('fails without a session', async () => {
    const refresh = createUserRefresher(createSessionStore(() => createMemoryStore()));
    await expect(refresh()).rejects.toThrow('refreshSessionUser: oturum yok.');
  });
});
