import type { QueryClient, QueryKey } from '@tanstack/react-query';
import type { CompanyId } from './domains';

/**
 * What one change touches, as key prefixes: `refetch` is read again now (the lists on screen and the shared
 * lookups under it), `stale` is only marked and read when next shown. Cached lists are never edited in place.
 */
export interface ChangeEffect {
  refetch?: readonly QueryKey[];
  stale?: readonly QueryKey[];
}

/** The mutation `meta` entry the query client's mutation cache applies once the call succeeded. */
export type ChangeMeta = {
  change: (variables: unknown) => ChangeEffect;
};

type EffectEntry = ChangeEffect | ((companyId: CompanyId) => ChangeEffect);

export interface ChangeTable<Name extends string> {
  effect(name: Name, companyId: CompanyId): ChangeEffect;
  /** For `useMutation({ meta })`: the named change, or the one its variables pick (`({ mode }) => mode`). */
  meta<V = unknown>(change: Name | ((variables: V) => Name), companyId: CompanyId): ChangeMeta;
}

/** A module's changes, declared once beside its query keys. */
export function defineChanges<Name extends string>(effects: Record<Name, EffectEntry>): ChangeTable<Name> {
  const effect = (name: Name, companyId: CompanyId): ChangeEffect => {
    const entry: EffectEntry = effects[name];
    return typeof entry === 'function' ? entry(companyId) : entry;
  };
  return {
    effect,
    meta: (change, companyId) => ({
      change: (variables) => effect(typeof change === 'function' ? change(variables as never) : change, companyId),
    }),
  };
}

/** Marks first, then reads again, so a key under both prefixes ends fresh. */
export async function applyChange(client: QueryClient, { refetch = [], stale = [] }: ChangeEffect): Promise<void> {
  await Promise.all(stale.map((queryKey) => client.invalidateQueries({ queryKey, refetchType: 'none' })));
  await Promise.all(refetch.map((queryKey) => client.invalidateQueries({ queryKey })));
}
