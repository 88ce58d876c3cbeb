import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery } from '@/lib/list';
import type { Id } from '@/lib/api';
import {
  homeworkChanges, homeworkKeys, homeworksApi, type EvaluationFilters, type EvaluationItem, type EvaluationTab,
  type Homework, type StudentParams,
} from './api';

/** "Ödevler": server-paged and sorted. */
export function useHomeworkList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: { page: 1, limit: 10, sortBy: 'desc' } });
  const query = useListQuery<Homework, { page: number; limit: number; sortBy: string }>({
    domain: 'homeworks',
    companyId,
    params: list.applied as { page: number; limit: number; sortBy: string } | undefined,
    fetch: (params, signal) => homeworksApi.list(companyId, params, signal),
  });
  return { list, query };
}

export const EVALUATION_DEFAULTS: EvaluationFilters = { page: 1, limit: 10, classes: '', classes_branch: '', start_date: '', end_date: '' };

export function useEvaluationList(tab: EvaluationTab) {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: EVALUATION_DEFAULTS });
  const params = list.applied && { tab, ...list.applied };
  const query = useQuery({
    queryKey: homeworkKeys.evaluationList(companyId, params ?? { tab }),
    queryFn: ({ signal }) => homeworksApi.evaluationList(companyId, tab, list.applied ?? {}, signal),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
  return { list, query };
}

export function useHomeworkDetail(id: Id | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: homeworkKeys.detail(companyId, id ?? ''),
    queryFn: ({ signal }) => homeworksApi.detail(companyId, id!, signal),
    enabled: id != null && id !== '',
  });
}

export function useHomeworkStudents(params: StudentParams | undefined) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: homeworkKeys.students(companyId, params ?? { id: '' }),
    queryFn: ({ signal }) => homeworksApi.students(companyId, params!, signal),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
}

export function useHomeworkLessons() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: homeworkKeys.lessons(companyId),
    queryFn: ({ signal }) => homeworksApi.lessons(companyId, signal),
  });
}

export function useHomeworkChanges() {
  const { companyId } = useInstitution();
  const create = useMutation({ mutationFn: (body: FormData) => homeworksApi.create(body), meta: homeworkChanges.meta('create', companyId) });
  const update = useMutation({ mutationFn: (body: object) => homeworksApi.update(body), meta: homeworkChanges.meta('update', companyId) });
  const remove = useMutation({
    mutationFn: (row: Homework | EvaluationItem) => homeworksApi.remove(companyId, row.id),
    meta: homeworkChanges.meta('delete', companyId),
  });
  const complete = useMutation({ mutationFn: (body: object) => homeworksApi.complete(body), meta: homeworkChanges.meta('complete', companyId) });
  return { create, update, remove, complete };
}
