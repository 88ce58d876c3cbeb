import { useInstitution } from '@/lib/institution';
import { LOOKUPS, useLookup, type LookupName } from '@/lib/lookups';

type Row = Record<string, unknown>;

/** The rows of a lookup for the signed-in company, whether it answers with a list or a page. */
export function useLookupRows(name: LookupName, enabled = true) {
  const { companyId } = useInstitution();
  const query = useLookup(LOOKUPS[name] as (typeof LOOKUPS)['classes'], companyId, { enabled });
  const data = query.data as Row[] | { results?: Row[] } | undefined;
  const rows = Array.isArray(data) ? data : (data?.results ?? []);
  return { rows, isLoading: query.isLoading };
}
