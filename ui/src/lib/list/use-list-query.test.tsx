// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { createQueryClient } from '@/lib/query/client';
import { useListParams } from './use-list-params';
import { useListQuery } from './use-list-query';

type Params = { page: number; limit: number; status: string | null };

function setup(initialApply = true) {
  const calls: Params[] = [];
  const gates: (() => void)[] = [];
  const fetch = (params: Params) =>
    new Promise<unknown>((resolve) => {
      calls.push(params);
      gates.push(() => resolve({ results: [`p${params.page}`], totalResults: '30', limit: '10', page: String(params.page) }));
    });
  const client = createQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <MemoryRouter>{children}</MemoryRouter>
    </QueryClientProvider>
  );
  const view = renderHook(() => {
    const list = useListParams<Params>({ defaults: { page: 1, limit: 10, status: null }, initialApply });
    const query = useListQuery<string, Params>({ domain: 'payments', companyId: 7, params: list.applied, fetch, dropEmpty: true });
    return { list, query };
  }, { wrapper });
  return { ...view, calls, gates, client };
}

describe('useListQuery', () => {
  it('keeps the page in hand on screen while the next one loads', async () => {
    const { result, calls, gates, client } = setup();
    act(() => gates[0]!());
    await waitFor(() => expect(result.current.query.data?.results).toEqual(['p1']));
    expect(result.current.query.data?.totalPages).toBe(3);
    expect(calls[0]).toEqual({ page: 1, limit: 10 });
    expect(client.getQueryCache().getAll()[0]!.queryKey).toEqual(['payments', 'list', 7, { page: 1, limit: 10 }]);

    act(() => result.current.list.setPage(2));
    await waitFor(() => expect(calls).toHaveLength(2));
    expect(result.current.query.data?.results).toEqual(['p1']);
    expect(result.current.query.isPlaceholderData).toBe(true);
    act(() => gates[1]!());
    await waitFor(() => expect(result.current.query.data?.results).toEqual(['p2']));
  });

  it('reads nothing until the parameters are applied', async () => {
    const { result, calls, gates } = setup(false);
    expect(result.current.query.fetchStatus).toBe('idle');
    act(() => result.current.list.apply());
    await waitFor(() => expect(calls).toHaveLength(1));
    act(() => gates[0]!());
  });
});
