import { QueryObserver, type QueryClient } from '@tanstack/react-query';
import type { ChangeMeta } from './change-effects';
import { createQueryClient } from './client';

/**
 * For tests of a module's change effects: every key watched and fresh, as mounted screens would be; then the
 * change, either run by hand or as a succeeding mutation with that `meta` (through the real mutation cache).
 * Answers which keys were read again and which only went stale.
 */
export async function changeEffectsOn<Name extends string>(
  keys: Record<Name, readonly unknown[]>,
  change: ((client: QueryClient) => Promise<void>) | { meta: ChangeMeta; variables?: unknown },
): Promise<{ refetched: Name[]; staleOnly: Name[] }> {
  const client = createQueryClient();
  const reads = new Set<Name>();
  const names = Object.keys(keys) as Name[];
  const stops = names.map((name) =>
    new QueryObserver(client, { queryKey: [...keys[name]], queryFn: async () => (reads.add(name), []), staleTime: Infinity }).subscribe(() => {}),
  );
  await new Promise((done) => setTimeout(done, 10));
  reads.clear();
  if (typeof change === 'function') await change(client);
  else await client.getMutationCache().build(client, { mutationFn: async () => undefined, meta: change.meta }).execute(change.variables);
  const stale = names.filter((name) => client.getQueryCache().find({ queryKey: [...keys[name]], exact: true })?.isStale());
  stops.forEach((stop) => stop());
  client.clear();
  return { refetched: [...reads].sort(), staleOnly: stale.filter((name) => !reads.has(name)).sort() };
}
