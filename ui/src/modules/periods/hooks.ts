import { useMutation } from '@tanstack/react-query';
import { useListRowsQuery } from '@/lib/list';
import { useInstitution } from '@/auth/institution';
import { periodChanges, periodsApi, type Period, type PeriodFields, type PeriodListParams } from './api';

/** The periods screen's list; the previous rows stay while the next read runs. */
export function usePeriods(params: PeriodListParams | undefined) {
  const institution = useInstitution();
  // Keyed like periodKeys.list.
  return useListRowsQuery<Period, PeriodListParams>({
    domain: 'periods',
    companyId: institution.companyId,
    params,
    fetch: (applied, signal) => periodsApi.list(institution, applied, signal),
  });
}

/** Create and update; each marks every period key stale, the shared period lookups included. */
export function usePeriodChanges() {
  const institution = useInstitution();
  const create = useMutation({
    mutationFn: (fields: PeriodFields) => periodsApi.create(institution, fields),
    meta: periodChanges.meta('create', institution.companyId),
  });
  const update = useMutation({
    mutationFn: ({ original, fields }: { original: Period; fields: PeriodFields }) => periodsApi.update(institution, original, fields),
    meta: periodChanges.meta('update', institution.companyId),
  });
  return { create, update };
}
