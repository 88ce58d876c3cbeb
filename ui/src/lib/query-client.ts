import { QueryClient } from '@tanstack/react-query';
import { isApiError } from './api/api-error';

/** The one query cache. Only network failures of reads are worth a second try; writes never repeat. */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { retry: (failures, error) => failures < 1 && isApiError(error) && error.isNetwork },
      mutations: { retry: false },
    },
  });
}

export const queryClient = createQueryClient();
