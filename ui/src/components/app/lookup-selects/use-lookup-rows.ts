import { useInstitution } from '@/auth/institution';
import { LOOKUPS, useLookup, type LookupName } from '@/lib/lookups';

type Row = Record<string, unknown>;

const NONE: Row[] = [];

/**
 * The rows of a lookup for the signed-in company, whether it answers with a list or a page; `loaded` once an
 * answer is there (not while loading, nor after a failure, when the rows are simply none).
 */
export function useLookupRows(name: LookupName, enabled = true) {
  const { companyId } = useInstitution();
  const query = useLookup(LOOKUPS[name] as (typeof LOOKUPS)['classes'], companyId, { enabled });
  const data = query.data as Row[] | { results?: Row[] } | undefined;
  const rows = Array.isArray(data) ? data : (data?.results ?? NONE);
  return { rows, loaded: data !== undefined, isLoading: query.isLoading };
}
