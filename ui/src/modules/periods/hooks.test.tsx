// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { sessionStore } from '@/auth/session-store';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { createQueryClient } from '@/lib/query';
import { notify } from '@/lib/toast';
import { usePeriodLookup } from './hooks';

// A loopback service answering the period list; `status` scripts a refusal.
let server: Server;
let requests: URL[] = [];
let status = 200;
const periods = [{ id: 1, name: '2025-2026', is_active: true }];

beforeAll(async () => {
  server = createServer((request, response) => {
    requests.push(new URL(request.url ?? '/', 'http://x'));
    response.writeHead(status, { 'content-type': 'application/json', 'access-control-allow-origin': '*' });
    response.end(JSON.stringify(status === 200 ? periods : { message: 'Bu işlem için yetkiniz bulunmuyor.' }));
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
  sessionStore.signIn({
    tokens: { access: { token: 't', expires: '' }, refresh: { token: 'r', expires: '' } },
    user: { id: 7, company_id: 4, company: { id: 4 } },
  });
});
afterAll(async () => {
  sessionStore.clear();
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});
afterEach(() => {
  cleanup();
  requests = [];
  status = 200;
  vi.restoreAllMocks();
});

function withCache() {
  const client = createQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  return { client, wrapper };
}

describe('usePeriodLookup', () => {
  it('serves every consumer of the company from one read for five minutes', async () => {
    const { client, wrapper } = withCache();
    const first = renderHook(() => usePeriodLookup(), { wrapper });
    await waitFor(() => expect(first.result.current.data).toEqual(periods));
    const second = renderHook(() => usePeriodLookup(), { wrapper });
    expect(second.result.current.data).toEqual(periods);
    expect(second.result.current.isStale).toBe(false);
    expect(requests).toHaveLength(1);
    expect(Object.fromEntries(requests[0]!.searchParams)).toEqual({ company_id: '4', user_id: '7' });
    expect(client.getQueryCache().getAll().map((query) => query.queryKey)).toEqual([['periods', 'lookup', 4, { user_id: 7 }]]);
  });

  it('asks without the user id under its own key, and keeps a 403 silent', async () => {
    const error = vi.spyOn(notify, 'error');
    status = 403;
    const { client, wrapper } = withCache();
    const { result } = renderHook(() => usePeriodLookup({ withUser: false }), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(Object.fromEntries(requests[0]!.searchParams)).toEqual({ company_id: '4' });
    expect(client.getQueryCache().getAll()[0]?.queryKey).toEqual(['periods', 'lookup', 4]);
    expect(error).not.toHaveBeenCalled();
  });
});
