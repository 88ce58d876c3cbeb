// Exam registrations, exam applications, their sittings and other applications: requests, keys, changes.
import { apiClient, post, type Id } from '@/lib/api';
import { trimmedFilters } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

/** An exam registration entered by staff. */
export interface ExamRecord {
  id: Id;
  name_lastname?: string;
  identity?: string | number;
  phone?: string;
  created_at?: string;
}

export interface ExamSittingDetail {
  name?: string;
  exam_at?: string;
  exam_hour?: string;
}

/** An application to sit an exam, as the public form sent it. */
export interface ExamApplication {
  id: Id;
  name_lastname?: string;
  parent_phone?: string;
  exam_session_detail?: ExamSittingDetail | null;
  exam_class_detail?: { name?: string } | null;
  created_at?: string;
}

export interface ExamSitting {
  id: Id;
  name?: string;
  exam_at?: string;
  exam_hour?: string;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface OtherApplication {
  id: Id;
  name_lastname?: string;
  phone?: string;
  class_detail?: { name?: string } | null;
  created_at?: string;
}

export interface NameFilters {
  page: number;
  limit: number;
  name: string;
  [key: string]: string | number;
}
export interface ClassFilters extends NameFilters {
  classes_id: number | '';
}
export interface SittingFilters extends NameFilters {
  sortBy: 'asc' | 'desc';
  exam_at: string;
}

export const examKeys = {
  all: ['exam'] as const,
  records: (companyId: CompanyId, params: Partial<NameFilters> | null) => domainKey('exam', 'records', companyId, params),
  applicationLists: ['exam', 'list'] as const,
  sittings: ['examsessions'] as const,
  others: ['other'] as const,
};

/** Record changes read every exam query again (the exam lookup of the results pages too). */
export const examChanges = defineChanges({
  record: { refetch: [examKeys.all] },
  application: { refetch: [examKeys.applicationLists] },
  sitting: { refetch: [examKeys.sittings] },
  other: { refetch: [examKeys.others] },
});

export type ExamChange = Parameters<typeof examChanges.effect>[0];

const list = async (path: string, companyId: CompanyId, filters: object, signal?: AbortSignal) =>
  (await apiClient.get<unknown>(path, { params: { ...trimmedFilters(filters as Record<string, unknown>), id: companyId }, signal })).data;

export const examApi = {
  records: (companyId: CompanyId, filters: Partial<NameFilters>, signal?: AbortSignal) => list('/exam/records/list', companyId, filters, signal),
  createRecord: (companyId: CompanyId, body: object) => post<void>('/exam/records/create', { ...body, company_id: companyId }),
  updateRecord: (companyId: CompanyId, body: object) => post<void>('/exam/records/update', { ...body, company_id: companyId }),
  removeRecord: (companyId: CompanyId, id: Id) => post<void>('/exam/records/delete', { id, company_id: companyId }),

  applications: (companyId: CompanyId, filters: Partial<ClassFilters>, signal?: AbortSignal) => list('/exam/list', companyId, filters, signal),
  removeApplication: (companyId: CompanyId, id: Id) => post<void>('/exam/delete', { id, exam_application_id: companyId }),

  sittings: (companyId: CompanyId, filters: Partial<SittingFilters>, signal?: AbortSignal) => list('/examsessions/list', companyId, filters, signal),
  createSitting: (companyId: CompanyId, body: object) => post<void>('/examsessions/create', { ...body, exam_session_id: companyId }),
  updateSitting: (companyId: CompanyId, body: object) => post<void>('/examsessions/update', { ...body, exam_session_id: companyId }),
  removeSitting: (companyId: CompanyId, id: Id) => post<void>('/examsessions/delete', { id, exam_session_id: companyId }),

  others: (companyId: CompanyId, filters: Partial<ClassFilters>, signal?: AbortSignal) => list('/other/list', companyId, filters, signal),
  removeOther: (companyId: CompanyId, id: Id) => post<void>('/other/delete', { id, company_id: companyId }),
};
