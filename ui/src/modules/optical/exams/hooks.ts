import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery, type PagedResult } from '@/lib/list';
import type { Id } from '@/lib/api';
import { notify } from '@/lib/toast';
import { examChanges, examKeys, examsApi, type ExamListItem, type ExamListParams } from './api';
import type { ReadingValues } from './reading';

export const READING_STATE = 'İşleniyor';
const RELOAD_WHILE_READING_MS = 10_000;

export const EXAM_LIST_DEFAULTS: ExamListParams = { page: 1, limit: 10, exam_name: '', booklet: '' };

export function useExamList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: EXAM_LIST_DEFAULTS, urlSync: ['page', 'limit', 'exam_name', 'booklet'] });
  const applied = list.applied && { ...list.applied, exam_name: list.applied.exam_name.trim() };
  const query = useListQuery<ExamListItem, ExamListParams>({
    domain: 'omrExams',
    companyId,
    params: applied,
    fetch: (params, signal) => examsApi.list(companyId, params, signal),
    // A reading runs on the service for a minute or two: the list reads again until none is running.
    refetchInterval: (data) => ((data as PagedResult<ExamListItem> | undefined)?.results.some((row) => row.exam_state === READING_STATE) ? RELOAD_WHILE_READING_MS : false),
  });
  return { list, query };
}

export function useRemoveExam() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: (examId: Id) => examsApi.remove(companyId, examId),
    meta: examChanges.meta('remove', companyId),
  });
}

export function usePublishedForms(enabled: boolean, run: number) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: examKeys.forms(companyId, run),
    queryFn: ({ signal }) => examsApi.forms(companyId, signal),
    enabled,
  });
}

export function useStartReading() {
  const { companyId } = useInstitution();
  return useMutation({
    mutationFn: (values: ReadingValues) => examsApi.start(companyId, values),
    meta: examChanges.meta('start', companyId),
    // Set on the mutation itself: it is shown after the wizard has already gone back to the list.
    onSuccess: () => notify.success('Sınav okuma işleminiz başarıyla başlatıldı.'),
  });
}
