import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { toast } from 'sonner';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { apiClient } from '@/lib/api';
import { attachNavigator, type AppLocation, type NavigateOptions } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { bootstrapSession } from './session';
import { signOut } from './session-end';
import { sessionStore } from './session-store';

// A loopback service that rejects every token after a short delay, so parallel requests are in flight together.
let server: Server;
let answered = 0;
beforeAll(async () => {
  server = createServer((_request, response) => {
    setTimeout(() => {
      answered++;
      response.writeHead(401, { 'content-type': 'application/json' });
      response.end(JSON.stringify({ message: 'Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.' }));
    }, 30);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  await bootstrapSession();
});
afterAll(async () => {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});

let navigations: { path: string; options?: NavigateOptions }[] = [];
let location: AppLocation = { pathname: '/', search: '', hash: '' };
attachNavigator({
  navigate: (path, options) => {
    navigations.push({ path, options });
    location = { pathname: path, search: '', hash: '' };
  },
  location: () => location,
});

const user = { id: 7, company_id: 1, company: { id: 1 } };
const signIn = (token: string) => sessionStore.signIn({ tokens: { access: { token, expires: '' }, refresh: { token: 'r', expires: '' } }, user });

beforeEach(() => {
  navigations = [];
  answered = 0;
  vi.mocked(console.warn).mockClear();
});

describe('the end of a session', () => {
  it('ends it once for two parallel 401s, with one toast, and returns to the page afterwards', async () => {
    const shown = vi.spyOn(toast, 'error');
    signIn('a1');
    queryClient.setQueryData(['finance', 'list', 1], ['kayıt']);
    location = { pathname: '/finance/banks', search: '?sayfa=2', hash: '#liste' };
    const results = await Promise.allSettled([apiClient.get('/company/list'), apiClient.get('/branches/list')]);
    expect(results.map((result) => result.status)).toEqual(['rejected', 'rejected']);
    expect(answered).toBe(2);
    expect(sessionStore.get().phase).toBe('anonymous');
    expect(shown).toHaveBeenCalledTimes(1);
    expect(shown).toHaveBeenCalledWith('Oturumunuzun süresi doldu. Lütfen yeniden giriş yapın.', expect.objectContaining({ id: 'session-expired' }));
    expect(navigations).toEqual([
      { path: '/auth/login', options: { replace: true, state: { from: { pathname: '/finance/banks', search: '?sayfa=2', hash: '#liste' } } } },
    ]);
    expect(queryClient.getQueryData(['finance', 'list', 1])).toBeUndefined();
  });

  it('shows no toast while restoring, and never remembers a sign-in page as the return location', async () => {
    const shown = vi.spyOn(toast, 'error');
    shown.mockClear();
    signIn('a2');
    sessionStore.setPhase('restoring');
    location = { pathname: '/auth/login', search: '', hash: '' };
    await apiClient.get('/company/list').catch(() => {});
    expect(shown).not.toHaveBeenCalled();
    expect(navigations).toEqual([{ path: '/auth/login', options: { replace: true, state: {} } }]);
  });

  it('keeps a newer session when a request made with an older token is rejected', async () => {
    signIn('old');
    const pending = apiClient.get('/company/list');
    // The request has left with the old token before the user signs in again.
    await new Promise((done) => setTimeout(done, 10));
    signIn('new');
    await pending.catch(() => {});
    expect(sessionStore.get().tokens?.access.token).toBe('new');
    expect(navigations).toEqual([]);
  });

  it('signs out without a call to the service and forgets the page being left', async () => {
    signIn('a3');
    location = { pathname: '/reports/user', search: '', hash: '' };
    signOut();
    expect(answered).toBe(0);
    expect(sessionStore.isSigningOut()).toBe(true);
    expect(sessionStore.get().phase).toBe('anonymous');
    expect(navigations).toEqual([{ path: '/auth/login', options: { replace: true } }]);
    signIn('a4');
    expect(sessionStore.isSigningOut()).toBe(false);
  });
});
