// @vitest-environment jsdom
import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { connectSession } from '@/lib/api';
import { attachNavigator, type NavigateOptions } from '@/lib/navigation';
import { queryClient } from '@/lib/query-client';
import { platform } from '@/platform/platform';
import { switchBranch } from './switch-branch';

// The service side of a switch: the new session's answer, then the re-read of its user.
const tokens = (token: string) => ({ access: { token, expires: '' }, refresh: { token: `r-${token}`, expires: '' } });
const cankaya = { id: 2, company_name: 'Çankaya' };
const switched = { id: 7, company_id: 2, company: cankaya, authorization_keys: ['ROLE_DASHBOARD'] };

let server: Server;
const seen: { method?: string; path: string; authorization?: string; body: string }[] = [];

const bodyOf = (request: IncomingMessage) =>
  new Promise<string>((done) => {
    let text = '';
    request.on('data', (chunk) => (text += chunk));
    request.on('end', () => done(text));
  });

beforeAll(async () => {
  server = createServer(async (request, response) => {
    const headers = { 'content-type': 'application/json', 'access-control-allow-origin': '*', 'access-control-allow-headers': '*' };
    const body = await bodyOf(request);
    if (request.method === 'OPTIONS') return void response.writeHead(204, headers).end();
    const path = new URL(request.url ?? '/', 'http://x').pathname;
    seen.push({ method: request.method, path, authorization: request.headers.authorization, body });
    response.writeHead(200, headers);
    response.end(JSON.stringify(path.endsWith('/auth/change/branch') ? { tokens: tokens('yeni'), user: switched } : { ...switched, name: 'Ayşe' }));
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
});
afterAll(async () => {
  sessionStore.clear();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});

describe('switchBranch in the app', () => {
  it('posts with the old token, empties the query cache and the secrets, re-reads the user and replaces the page with the dashboard', async () => {
    const disconnect = connectSession({ getAccessToken: () => sessionStore.get().tokens?.access.token ?? null, endSession: () => {} });
    const navigations: [string, NavigateOptions | undefined][] = [];
    const detach = attachNavigator({ navigate: (path, options) => navigations.push([path, options]), location: () => ({ pathname: '/periods', search: '', hash: '' }) });
    sessionStore.signIn({ tokens: tokens('eski'), user: { id: 7, company_id: 1, company: { id: 1 }, branches: [cankaya] } });
    queryClient.setQueryData(['periods', 'list', 1, {}], [{ id: 1 }]);
    platform.secretStore.set('earsiv', 'gizli');

    await switchBranch(cankaya);

    expect(seen.map(({ method, path, authorization }) => [method, path, authorization])).toEqual([
      ['POST', '/v1/auth/change/branch', 'Bearer eski'],
      ['GET', '/v1/company/list', 'Bearer yeni'],
    ]);
    expect(JSON.parse(seen[0]!.body)).toMatchObject({ id: 7, company_id: 2, company: cankaya });
    expect(queryClient.getQueryCache().getAll()).toHaveLength(0);
    expect(platform.secretStore.get('earsiv')).toBeNull();
    expect(sessionStore.get()).toMatchObject({ phase: 'ready', tokens: tokens('yeni'), user: { company_id: 2, name: 'Ayşe' } });
    expect(navigations).toEqual([['/dashboard', { replace: true }]]);
    detach();
    disconnect();
  });
});
