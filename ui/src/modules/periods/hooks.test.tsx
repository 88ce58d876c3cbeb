// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { cleanup, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { startTestService } from '@/lib/institution/test-service';
import { createQueryClient } from '@/lib/query';
import { notify } from '@/lib/toast';
import { usePeriodLookup } from './hooks';

const periods = [{ id: 1, name: '2025-2026', is_active: true }];
let status = 200;
let service: Awaited<ReturnType<typeof startTestService>>;

beforeAll(async () => {
  service = await startTestService(
    () => ({ status, body: status === 200 ? periods : { message: 'Bu işlem için yetkiniz bulunmuyor.' } }),
    { id: 7, company_id: 4, company: { id: 4 } },
  );
});
afterAll(() => service.stop());
afterEach(() => {
  cleanup();
  service.seen.length = 0;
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
    expect(service.seen.map((request) => [request.path, request.query])).toEqual([['/v1/periods/list', { company_id: '4', user_id: '7' }]]);
    expect(client.getQueryCache().getAll().map((query) => query.queryKey)).toEqual([['periods', 'lookup', 4, { user_id: 7 }]]);
  });

  it('asks without the user id under its own key, and keeps a 403 silent', async () => {
    const error = vi.spyOn(notify, 'error');
    status = 403;
    const { client, wrapper } = withCache();
    const { result } = renderHook(() => usePeriodLookup({ withUser: false }), { wrapper });
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(service.seen[0]?.query).toEqual({ company_id: '4' });
    expect(client.getQueryCache().getAll()[0]?.queryKey).toEqual(['periods', 'lookup', 4]);
    expect(error).not.toHaveBeenCalled();
  });
});
