import { keepPreviousData, useMutation, useQuery, type QueryKey } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import type { CompanyId } from '@/lib/query';
import {
  examinationApi, examinationChanges, examinationKeys, type AbsencesBody, type ExaminationEntry, type Keyed, type PastBody,
  type RollCallBody,
} from './api';
import type { Id } from '@/lib/api';

/** The clock of the roll call: read again every 60 s. */
export const CLOCK_MS = 60_000;

export function useClock(everyMs = CLOCK_MS): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), everyMs);
    return () => clearInterval(timer);
  }, [everyMs]);
  return now;
}

/** A list fetched only with a body and kept until its run changes: nothing reads it again on its own. */
export function useKeyedBody<B>(initial?: B) {
  const [state, setState] = useState<Keyed<B> | undefined>(initial === undefined ? undefined : { body: initial, run: 0 });
  return {
    keyed: state,
    load: (body: B) => setState((s) => ({ body, run: (s?.run ?? 0) + 1 })),
    reload: () => setState((s) => s && { ...s, run: s.run + 1 }),
    clear: () => setState(undefined),
  };
}

function useBodyQuery<B, T>(key: (companyId: CompanyId, keyed: Keyed<B>) => QueryKey, keyed: Keyed<B> | undefined,
  fetch: (companyId: CompanyId, body: B, signal: AbortSignal) => Promise<T>, keepPrevious = false) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: keyed ? key(companyId, keyed) : ['examination', 'idle'],
    queryFn: ({ signal }) => fetch(companyId, keyed!.body, signal),
    enabled: keyed !== undefined,
    staleTime: Infinity,
    refetchOnWindowFocus: false,
    refetchOnReconnect: false,
    placeholderData: keepPrevious ? keepPreviousData : undefined,
  });
}

export const useRollCallList = (keyed: Keyed<RollCallBody> | undefined) => useBodyQuery(examinationKeys.list, keyed, examinationApi.list);
export const usePastList = (keyed: Keyed<PastBody> | undefined) => useBodyQuery(examinationKeys.lateList, keyed, examinationApi.lateList, true);
export const useAbsences = (keyed: Keyed<AbsencesBody> | undefined) => useBodyQuery(examinationKeys.absences, keyed, examinationApi.absences);

export function useExaminationChanges() {
  const { companyId } = useInstitution();
  const finish = useMutation({
    mutationFn: (body: { participants: boolean; classes_branch: Id; examination_info: ExaminationEntry[] }) => examinationApi.finish(companyId, body),
    meta: examinationChanges.meta('finish', companyId),
  });
  const update = useMutation({
    mutationFn: (body: Parameters<typeof examinationApi.update>[1]) => examinationApi.update(companyId, body),
    meta: examinationChanges.meta('update', companyId),
  });
  const remove = useMutation({
    mutationFn: (body: { classes_branch: Id; examination_date: string }) => examinationApi.remove(companyId, body),
    meta: examinationChanges.meta('delete', companyId),
  });
  return { finish, update, remove };
}
