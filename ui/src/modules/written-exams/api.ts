// Written exams, their evaluations and the practice papers: requests, query keys and what each change reads again.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, omrApiClient, post, type Id } from '@/lib/api';
import { toList, toPagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

type Named = { name?: string } | null | undefined;

export interface WrittenExam {
  id: Id;
  class?: Named;
  branch?: Named;
  class_id?: Id | null;
  branch_id?: Id | null;
  exam_name?: string;
  exam_description?: string;
  exam_date?: string;
  duration_minutes?: number | string | null;
  documents?: string[] | null;
  registration_id?: Id[] | string | null;
  created_at?: string;
  updated_at?: string;
  company_id?: Id;
  [field: string]: unknown;
}

export interface Evaluation {
  id?: Id;
  registration_id?: Id;
  exam_id?: Id;
  company_id?: Id;
  evaluator_id?: Id | null;
  evaluator?: { name?: string; surname?: string } | null;
  evaluation_note?: number | string | null;
  evaluation_description?: string | null;
  is_finalized?: boolean;
}

export interface ExamStudent {
  id: Id;
  name_lastname?: string;
  unique_id?: string;
  evaluation?: Evaluation[] | null;
}

export interface EvaluationSheet extends WrittenExam {
  students?: ExamStudent[];
}

export interface EssayFile {
  file_name?: string;
  file_type?: string;
  file_url?: string;
}

export interface EssayFolder {
  id: Id;
  name?: string;
  children?: EssayFile[] | null;
}

export interface ExamListParams {
  page: number;
  limit: number;
  sortBy: string;
  [key: string]: string | number;
}

export const examKeys = {
  lists: ['exam', 'general-list'] as const,
  list: (companyId: CompanyId, params: object) => domainKey('exam', 'general-list', companyId, params),
  evaluationLists: ['exam', 'evaluation-list'] as const,
  evaluationList: (companyId: CompanyId, examId: Id) => domainKey('exam', 'evaluation-list', companyId, { examId: String(examId) }),
  essays: (companyId: CompanyId, params: { search: string; run: number }) => domainKey('omrExams', 'essays', companyId, params),
};

export const examChanges = defineChanges({
  create: { refetch: [examKeys.lists] },
  update: { refetch: [examKeys.lists] },
  delete: { refetch: [examKeys.lists] },
  evaluate: { refetch: [examKeys.evaluationLists] },
});

export const writtenExamsApi = {
  list: async (companyId: CompanyId, params: ExamListParams, signal?: AbortSignal) =>
    toPagedResult<WrittenExam>((await apiClient.get<unknown>('/exam/general/list', { params: { ...params, company_id: companyId }, signal })).data),
  create: (body: FormData) => post<void>('/exam/general/create', body),
  update: (body: object) => post<void>('/exam/general/update', body),
  uploadDocuments: async (companyId: CompanyId, files: readonly Blob[]): Promise<string[]> => {
    const form = buildMultipartBody([...files.map((f) => ['documents', f] as const), ['company_id', companyId]]);
    const data = await post<unknown>('/exam/general/documents/update', form);
    return Array.isArray(data) ? data.filter((a): a is string => typeof a === 'string') : [];
  },
  remove: (companyId: CompanyId, id: Id) => post<void>('/exam/general/delete', { id, company_id: companyId }),
  evaluationList: async (examId: Id, signal?: AbortSignal): Promise<EvaluationSheet | null> => {
    const { data } = await apiClient.get<unknown>('/exam/general/evaluation/list', { params: { exam_id: examId }, signal });
    return data && typeof data === 'object' && !Array.isArray(data) ? (data as EvaluationSheet) : null;
  },
  createEvaluation: (body: object) => post<void>('/exam/general/evaluation/create', body),
  updateEvaluation: (body: object) => post<void>('/exam/general/evaluation/update', body),
  essays: async (companyId: CompanyId, search: string, signal?: AbortSignal) =>
    toList<EssayFolder>((await omrApiClient.get<unknown>('/omr/exams/essays/list', { params: { search, company_id: companyId }, signal })).data),
};
