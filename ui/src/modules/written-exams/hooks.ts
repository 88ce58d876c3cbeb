import { useMutation, useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { useListParams } from '@/lib/list';
import { runBulk, type BulkEntry } from './evaluations';
import { examChanges, examKeys, writtenExamsApi, type ExamListParams, type WrittenExam } from './api';

/** "Sınavlar": server-paged and sorted; the page in hand stays while the next loads, within one company. */
export function useExamList() {
  const { companyId } = useInstitution();
  const list = useListParams<ExamListParams>({ defaults: { page: 1, limit: 10, sortBy: 'desc' } });
  const params = list.applied;
  const query = useQuery({
    queryKey: examKeys.list(companyId, params ?? {}),
    queryFn: ({ signal }) => writtenExamsApi.list(companyId, params!, signal),
    enabled: params !== undefined && companyId !== '',
    placeholderData: (previous, previousQuery) => (previousQuery?.queryKey[2] === companyId ? previous : undefined),
  });
  return { list, query };
}

export function useEvaluationSheet(examId: Id | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: examKeys.evaluationList(companyId, examId ?? ''),
    queryFn: ({ signal }) => writtenExamsApi.evaluationList(examId!, signal),
    enabled: examId !== undefined && examId !== '',
  });
}

export const ESSAY_SEARCH_DELAY_MS = 500;

/** The typed search is applied 500 ms after typing stops, or at once on submit (which reads again). */
export function useEssaySearch() {
  const { companyId } = useInstitution();
  const [text, setText] = useState('');
  const [applied, setApplied] = useState({ search: '', run: 0 });
  useEffect(() => {
    if (text === applied.search) return undefined;
    const timer = setTimeout(() => setApplied((a) => ({ search: text, run: a.run })), ESSAY_SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text, applied.search]);
  const query = useQuery({
    queryKey: examKeys.essays(companyId, applied),
    queryFn: ({ signal }) => writtenExamsApi.essays(companyId, applied.search, signal),
    enabled: companyId !== '',
  });
  const submit = () => setApplied((a) => ({ search: text, run: a.run + 1 }));
  return { text, setText, submit, query };
}

export function useExamChanges() {
  const { companyId } = useInstitution();
  const create = useMutation({ mutationFn: (body: FormData) => writtenExamsApi.create(body), meta: examChanges.meta('create', companyId) });
  const update = useMutation({ mutationFn: (body: object) => writtenExamsApi.update(body), meta: examChanges.meta('update', companyId) });
  const remove = useMutation({
    mutationFn: (row: WrittenExam) => writtenExamsApi.remove(companyId, row.id),
    meta: examChanges.meta('delete', companyId),
  });
  return { create, update, remove };
}

const sendEvaluation = ({ mode, body }: { mode: 'create' | 'update'; body: object }) =>
  mode === 'create' ? writtenExamsApi.createEvaluation(body) : writtenExamsApi.updateEvaluation(body);

/**
 * Saving evaluations reports its own texts, so the shared error toast stays out of it; a bulk save is one change
 * (the lists read again once, after the last request).
 */
export function useEvaluationSaves() {
  const { companyId } = useInstitution();
  const single = useMutation({ mutationFn: sendEvaluation, meta: { ...examChanges.meta('evaluate', companyId), silent: true } });
  const bulk = useMutation({
    mutationFn: (entries: readonly BulkEntry[]) =>
      runBulk(entries, (entry) => sendEvaluation({ mode: entry.kind === 'update' ? 'update' : 'create', body: entry.body })),
    meta: { ...examChanges.meta('evaluate', companyId), silent: true },
  });
  return { single, bulk };
}
