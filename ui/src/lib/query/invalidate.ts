import type { QueryClient, QueryKey } from '@tanstack/react-query';
import type { QueryDomain } from './domains';

/** A domain name, or a key prefix starting with one (`['payments', 'list']`). */
export type KeyPrefix = QueryDomain | readonly [QueryDomain, ...unknown[]];

const asKey = (prefix: KeyPrefix): QueryKey => (typeof prefix === 'string' ? [prefix] : prefix);

/**
 * After a change: mark stale every cached key that starts with one of the prefixes; the lists on screen read
 * again. Cached lists are never edited in place.
 */
export async function invalidatePrefixes(client: QueryClient, ...prefixes: KeyPrefix[]): Promise<void> {
  await Promise.all(prefixes.map((prefix) => client.invalidateQueries({ queryKey: asKey(prefix) })));
}
