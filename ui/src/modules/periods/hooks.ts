import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/lib/institution';
import { periodKeys, periodsApi, type Period, type PeriodFields, type PeriodListParams } from './api';

export const PERIOD_LOOKUP_FRESH_MS = 5 * 60_000;

/** The periods screen's list; the previous rows stay while the next read runs. */
export function usePeriods(params: PeriodListParams | undefined) {
  const institution = useInstitution();
  return useQuery({
    queryKey: periodKeys.list(institution.companyId, params ?? { page: 1, limit: 10 }),
    queryFn: () => periodsApi.list(institution, params!),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
}

export interface PeriodLookupOptions {
  /** false: ask without the user id. */
  withUser?: boolean;
  enabled?: boolean;
}

/** The period options of every period select: shared by all screens of the company for 5 minutes. */
export function usePeriodLookup({ withUser = true, enabled = true }: PeriodLookupOptions = {}) {
  const { companyId, userId } = useInstitution();
  const user = withUser ? userId : undefined;
  return useQuery({
    queryKey: periodKeys.lookup(companyId, user),
    queryFn: () => periodsApi.lookup(companyId, user),
    staleTime: PERIOD_LOOKUP_FRESH_MS,
    enabled,
    meta: { silentStatus: [403] },
  });
}

/** Create and update; each marks every period key stale, the lookups included. */
export function usePeriodChanges() {
  const institution = useInstitution();
  const meta = { invalidates: [periodKeys.all] };
  const create = useMutation({ mutationFn: (fields: PeriodFields) => periodsApi.create(institution, fields), meta });
  const update = useMutation({
    mutationFn: ({ original, fields }: { original: Period; fields: PeriodFields }) => periodsApi.update(institution, original, fields),
    meta,
  });
  return { create, update };
}
