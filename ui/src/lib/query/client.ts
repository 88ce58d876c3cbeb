import { MutationCache, QueryCache, QueryClient } from '@tanstack/react-query';
import { isApiError } from '@/lib/api';
import { reportError } from './error-report';
import { applyChange } from './change-effects';
import './meta';

export const QUERY_GC_MS = 5 * 60_000;

/** Only a read that got no answer at all is worth one more try. */
export const retryQuery = (failureCount: number, error: unknown): boolean =>
  failureCount < 1 && isApiError(error) && error.isNetwork && !error.isCanceled;

/** The one cache of the UI: every mount reads again, failures are reported once, writes never repeat. */
export function createQueryClient(): QueryClient {
  const client: QueryClient = new QueryClient({
    queryCache: new QueryCache({ onError: (error, query) => void reportError(error, query.meta) }),
    mutationCache: new MutationCache({
      onError: (error, _variables, _context, mutation) => void reportError(error, mutation.meta),
      // The change counts as done once what it touched is marked (and what is on screen read again).
      onSuccess: async (_data, variables, _context, mutation) => {
        const effect = mutation.meta?.change?.(variables);
        if (effect) await applyChange(client, effect);
      },
    }),
    defaultOptions: {
      queries: {
        staleTime: 0,
        gcTime: QUERY_GC_MS,
        refetchOnWindowFocus: false,
        refetchOnReconnect: true,
        networkMode: 'always',
        retry: retryQuery,
      },
      mutations: { networkMode: 'always', retry: false },
    },
  });
  return client;
}
