// Homework: its requests, query keys and what each change makes stale.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, post, type Id } from '@/lib/api';
import { toPagedResult, trimmedFilters, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface StudentPair {
  value: Id;
  label: string;
}

type Named = { name?: string } | null | undefined;

export interface Homework {
  id: Id;
  lessons_id?: Id | null;
  lessons?: Named;
  classes_id?: Id | null;
  classes?: Named;
  classes_branch_id?: Id | null;
  classes_branch?: Named;
  registration_info?: { name_lastname?: string } | null;
  registration_ids?: StudentPair[] | string | null;
  homework_details?: string;
  homework_time?: string;
  documents: string[] | null;
  company_id?: Id;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface EvaluationItem extends Homework {
  join_percentage?: number;
  evaluated_average?: number;
  is_evaluated?: boolean;
}

export interface HandIn {
  id: Id;
  user_info?: { unique_id?: string; name_lastname?: string };
  updated_at?: string;
  documents?: string[];
}

export interface HomeworkDetail {
  id?: Id;
  homework_info?: EvaluationItem;
  evaluation_info?: HandIn[];
}

export interface HomeworkStudent {
  id: Id;
  unique_id?: string;
  name_lastname?: string;
  documents?: string[];
}

export type EvaluationTab = 'open' | 'closed';
export const EVALUATION_TABS: readonly { key: EvaluationTab; name: string }[] = [
  { key: 'open', name: 'Açık Ödevler' },
  { key: 'closed', name: 'Kapalı Ödevler' },
];

export interface EvaluationFilters {
  page: number;
  limit: number;
  classes: number | '';
  classes_branch: number | '';
  start_date: string;
  end_date: string;
  [key: string]: string | number;
}

export interface StudentParams {
  id: Id;
  classes_id?: Id;
  classes_branch_id?: Id;
  registration_ids?: string;
}

/** A numeric `totalHomeworks` is the page count. */
export function toHomeworkPage(data: unknown): PagedResult<Homework> {
  const page = toPagedResult<Homework>(data);
  const total = data && typeof data === 'object' ? (data as { totalHomeworks?: unknown }).totalHomeworks : undefined;
  return typeof total === 'number' ? { ...page, totalPages: total } : page;
}

export const homeworkKeys = {
  all: ['homeworks'] as const,
  lists: ['homeworks', 'list'] as const,
  list: (companyId: CompanyId, params: object) => domainKey('homeworks', 'list', companyId, params),
  evaluationList: (companyId: CompanyId, params: { tab: EvaluationTab } & Partial<EvaluationFilters>) =>
    domainKey('homeworks', 'evaluation-list', companyId, params),
  detail: (companyId: CompanyId, id: Id) => domainKey('homeworks', 'detail', companyId, { id: String(id) }),
  students: (companyId: CompanyId, params: StudentParams) => domainKey('homeworks', 'students', companyId, params),
  lessons: (companyId: CompanyId) => domainKey('homeworks', 'lessons', companyId),
};

export const homeworkChanges = defineChanges({
  create: { refetch: [homeworkKeys.lists], stale: [homeworkKeys.all] },
  update: { refetch: [homeworkKeys.lists], stale: [homeworkKeys.all] },
  delete: { refetch: [homeworkKeys.lists], stale: [homeworkKeys.all] },
  complete: { stale: [homeworkKeys.all] },
});

export const homeworksApi = {
  list: async (companyId: CompanyId, params: { page: number; limit: number; sortBy?: string }, signal?: AbortSignal) =>
    toHomeworkPage((await apiClient.get<unknown>('/homeworks/list', { params: { ...params, company_id: companyId }, signal })).data),
  evaluationList: async (companyId: CompanyId, tab: EvaluationTab, filters: Partial<EvaluationFilters>, signal?: AbortSignal) => {
    const tabState = EVALUATION_TABS.find((t) => t.key === tab)!;
    const { data } = await apiClient.get<unknown>(`/homeworks/list/${tab}`, {
      params: { ...trimmedFilters(filters), tabState: { name: tabState.name, key: tabState.key }, company_id: companyId },
      signal,
    });
    return toPagedResult<EvaluationItem>(data);
  },
  detail: async (companyId: CompanyId, id: Id, signal?: AbortSignal): Promise<HomeworkDetail> =>
    (await apiClient.get<HomeworkDetail>('/homeworks/detail/open', { params: { id, company_id: companyId }, signal })).data ?? {},
  students: async (companyId: CompanyId, params: StudentParams, signal?: AbortSignal) =>
    (
      await apiClient.get<{ students?: HomeworkStudent[]; homework_info?: EvaluationItem }>('/homeworks/list/students', {
        params: { company_id: companyId, page: 1, limit: 10, ...params },
        signal,
      })
    ).data,
  lessons: async (companyId: CompanyId, signal?: AbortSignal) =>
    (await apiClient.get<{ id: Id; name: string }[]>('/homeworks/lessons', { params: { company_id: companyId }, signal })).data,
  create: (body: FormData) => post<void>('/homeworks/create', body),
  update: (body: object) => post<void>('/homeworks/update', body),
  uploadDocuments: async (companyId: CompanyId, files: readonly Blob[]): Promise<string[]> => {
    const form = buildMultipartBody([...files.map((f) => ['documents', f] as const), ['company_id', companyId]]);
    const data = await post<unknown>('/homeworks/documents/update', form);
    return Array.isArray(data) ? data.filter((a): a is string => typeof a === 'string') : [];
  },
  remove: (companyId: CompanyId, id: Id) => post<void>('/homeworks/delete', { id, company_id: companyId }),
  complete: (body: object) => post<void>('/homeworks/evaluate/complete', body),
};
