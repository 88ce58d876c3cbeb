import { QueryClient, QueryObserver } from '@tanstack/react-query';

/**
 * For tests of a module's change effects: every key watched and fresh, as mounted screens would be; then the
 * change. Answers which keys were read again and which only went stale.
 */
export async function changeEffectsOn<Name extends string>(
  keys: Record<Name, readonly unknown[]>,
  change: (client: QueryClient) => Promise<void>,
): Promise<{ refetched: Name[]; staleOnly: Name[] }> {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity } } });
  const reads = new Set<Name>();
  const names = Object.keys(keys) as Name[];
  const stops = names.map((name) =>
    new QueryObserver(client, { queryKey: [...keys[name]], queryFn: async () => (reads.add(name), []) }).subscribe(() => {}),
  );
  await new Promise((done) => setTimeout(done, 10));
  reads.clear();
  await change(client);
  const stale = names.filter((name) => client.getQueryCache().find({ queryKey: [...keys[name]], exact: true })?.isStale());
  stops.forEach((stop) => stop());
  return { refetched: [...reads].sort(), staleOnly: stale.filter((name) => !reads.has(name)).sort() };
}
