import { toNumber } from '@/lib/format/numbers';
import { isRecord } from '../api/json';

/** What every list request is normalised to. */
export interface PagedResult<T> {
  results: T[];
  page: number;
  limit: number;
  totalResults: number;
  totalPages: number;
}

/** A bare list, a `{results, page, limit, totalResults, totalPages}` envelope (numbers may come as text), or nothing. */
export function toPagedResult<T = unknown>(response: unknown): PagedResult<T> {
  const body = isRecord(response) ? response : {};
  const results = (Array.isArray(response) ? response : Array.isArray(body.results) ? body.results : []) as T[];
  const page = toNumber(body.page) ?? 1;
  const limit = toNumber(body.limit) ?? results.length;
  const totalResults = toNumber(body.totalResults) ?? results.length;
  const totalPages =
    toNumber(body.totalPages) ?? (limit > 0 ? Math.ceil(totalResults / limit) : results.length > 0 ? 1 : 0);
  return { results, page, limit, totalResults, totalPages };
}

/** Lookups and small lists: the list itself, or an empty one when the answer is not a list. */
export const toList = <T = unknown>(response: unknown): T[] => (Array.isArray(response) ? (response as T[]) : []);

export const isPagedResult = (value: unknown): value is PagedResult<unknown> =>
  isRecord(value) && Array.isArray(value.results) && typeof value.totalResults === 'number';
