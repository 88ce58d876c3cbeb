import { keepPreviousData, type QueryKey, useQuery, type UseQueryResult } from '@tanstack/react-query';
import { type CompanyId, compactParams, listKey, type QueryDomain } from '@/lib/query/domains';
import type { ErrorReportOptions } from '@/lib/query/error-report';
import type { ListValues } from './list-params';
import { toList, toPagedResult, type PagedResult } from './paged-result';

export interface ListQueryInput<P extends ListValues> {
  domain: QueryDomain;
  companyId: CompanyId | null | undefined;
  /** The applied list parameters; undefined keeps the list from being read. */
  params: P | undefined;
  /** The module's call; it gets the parameters and the signal that aborts it when the page is left. */
  fetch: (params: P, signal: AbortSignal) => Promise<unknown>;
  /** Leave null and undefined parameters out of the key and the request. */
  dropEmpty?: boolean;
  enabled?: boolean;
  meta?: ErrorReportOptions;
  /** Reads again after this many milliseconds while it answers a number (given the page in hand). */
  refetchInterval?: (data: unknown) => number | false;
}

function useListRead<P extends ListValues, R>(input: ListQueryInput<P>, normalise: (data: unknown) => R): UseQueryResult<R> {
  const params = input.params && input.dropEmpty ? (compactParams(input.params) as P) : input.params;
  const ready = params !== undefined && input.companyId != null && input.companyId !== '';
  return useQuery<R, Error, R, QueryKey>({
    queryKey: listKey(input.domain, input.companyId ?? '', params ?? null),
    queryFn: async ({ signal }) => normalise(await input.fetch(params as P, signal)),
    // The page in hand stays on screen while the next one loads.
    placeholderData: keepPreviousData,
    enabled: ready && (input.enabled ?? true),
    ...(input.refetchInterval ? { refetchInterval: (query: { state: { data: R | undefined } }) => input.refetchInterval!(query.state.data) } : {}),
    ...(input.meta ? { meta: { ...input.meta } } : {}),
  });
}

/** A server-paged list: keyed `[domain, "list", companyId, params]`, read as a PagedResult. */
export const useListQuery = <T, P extends ListValues = ListValues>(input: ListQueryInput<P>): UseQueryResult<PagedResult<T>> =>
  useListRead(input, (data) => toPagedResult<T>(data));

/** A list the service answers whole (paged on the screen): the rows, or none when the answer is not a list. */
export const useListRowsQuery = <T, P extends ListValues = ListValues>(input: ListQueryInput<P>): UseQueryResult<T[]> =>
  useListRead(input, (data) => toList<T>(data));
