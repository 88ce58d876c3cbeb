// The registration detail page's own calls, their query keys and what each change touches.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, getList, omrApiClient, post, type Id } from '@/lib/api';
import { toPagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface RegistrationNote {
  id: Id;
  note?: string;
  updated_at?: string;
  registration_application_id?: Id;
  [field: string]: unknown;
}

export interface StudentPayment {
  id: Id;
  price?: number | string;
  payment_method?: { name?: string } | null;
  transaction_date?: string;
  [field: string]: unknown;
}

export interface LessonPackage {
  id: Id;
  student_id?: Id;
  name?: string;
  description?: string;
  lesson_count?: number | null;
  price?: number | string | null;
  price_per_lesson?: number | string | null;
  start_date?: string | null;
  end_date?: string | null;
  is_active?: boolean;
  [field: string]: unknown;
}

export interface DocumentEntry {
  name: string;
  isDirectory?: boolean;
  url?: string;
  size?: number | string | null;
  lastModified?: string | null;
}

/** The documents tab's filter: `directory` is "a/b" from the root, absent at the root. */
export interface DocumentFilter {
  student_id: string;
  directory?: string;
  search?: string;
}

export interface DebtSummary {
  total_amount_paid?: unknown;
  remaining_debt?: unknown;
  registration_fee?: unknown;
}

export interface BranchOption {
  id: Id;
  company_name?: string;
  name?: string;
  is_active?: boolean;
  classes_id?: Id;
}

export interface BranchChange {
  student_id: Id;
  branch_id: Id;
  class: Id;
  branch: Id;
  period: Id;
}

export interface ExamAnalysis {
  student_exams?: unknown;
  total_exams?: unknown;
  cache_age_days?: unknown;
  is_cached?: unknown;
  ai_analysis?: { analysis?: unknown; analysis_timestamp?: unknown } | null;
}

export interface PackagePaging {
  page: number;
  limit: number;
}

type Student = { studentId: string };
const student = (studentId: Id): Student => ({ studentId: String(studentId) });

export const detailKeys = {
  notes: (companyId: CompanyId, studentId: Id) => domainKey('registration', 'notes', companyId, student(studentId)),
  payments: (companyId: CompanyId, studentId: Id) => domainKey('registration', 'payments', companyId, student(studentId)),
  days: (companyId: CompanyId, studentId: Id) => domainKey('registration', 'participation-days', companyId, student(studentId)),
  /** `paging` is absent until the user first pages. */
  packages: (companyId: CompanyId, studentId: Id, paging?: PackagePaging) =>
    domainKey('registration', 'packages', companyId, { ...student(studentId), paging: paging ?? null }),
  debt: (companyId: CompanyId, studentId: Id) => domainKey('payments', 'debt-summary', companyId, student(studentId)),
  files: ['fileManager'] as const,
  fileList: (companyId: CompanyId, filter: DocumentFilter) => domainKey('fileManager', 'list', companyId, filter),
  branches: (companyId: CompanyId) => domainKey('branches', 'change-list', companyId),
  branchLists: {
    classes: (companyId: CompanyId, branchId: Id) => domainKey('branches', 'change-classes', companyId, { branchId: String(branchId) }),
    branches: (companyId: CompanyId, branchId: Id) => domainKey('branches', 'change-branches', companyId, { branchId: String(branchId) }),
    periods: (companyId: CompanyId, branchId: Id) => domainKey('branches', 'change-periods', companyId, { branchId: String(branchId) }),
  },
  analysis: (companyId: CompanyId, studentId: Id) => domainKey('omrExams', 'all-exams-analysis', companyId, student(studentId)),
};

export type BranchListKind = keyof typeof detailKeys.branchLists;
const BRANCH_LIST_PATHS: Record<BranchListKind, string> = {
  classes: '/branches/class/list',
  branches: '/branches/branch/list',
  periods: '/branches/period/list',
};

export const detailChanges = defineChanges({
  notes: (companyId) => ({ refetch: [['registration', 'notes', companyId]] }),
  packages: (companyId) => ({ refetch: [['registration', 'packages', companyId]] }),
  days: (companyId) => ({ refetch: [['registration', 'participation-days', companyId]] }),
  files: { refetch: [detailKeys.files] },
  // The student leaves this branch: every registration read of it is out of date.
  branchChange: { stale: [['registration']] },
});

const recordOf = (data: unknown): Record<string, unknown> | null =>
  data && typeof data === 'object' && !Array.isArray(data) ? (data as Record<string, unknown>) : null;

export const detailApi = {
  notes: (companyId: CompanyId, studentId: Id, signal?: AbortSignal) =>
    getList<RegistrationNote>('/registration/notes/list', { company_id: companyId, student_id: studentId }, signal),
  createNote: (companyId: CompanyId, body: { note: string; student_id: Id }) =>
    post<void>('/registration/notes/create', { ...body, company_id: companyId }),
  updateNote: (companyId: CompanyId, body: object) => post<void>('/registration/notes/update', { ...body, company_id: companyId }),
  deleteNote: (companyId: CompanyId, body: object) => post<void>('/registration/notes/delete', { ...body, company_id: companyId }),

  payments: (companyId: CompanyId, studentId: Id, signal?: AbortSignal) =>
    getList<StudentPayment>('/registration/payments/list', { company_id: companyId, student_id: studentId }, signal),

  days: async (companyId: CompanyId, studentId: Id, signal?: AbortSignal): Promise<unknown> => {
    const rows = await getList<{ days?: unknown }>('/registration/participation-days/list', { company_id: companyId, student_id: studentId }, signal);
    return rows[0]?.days;
  },
  saveDays: (companyId: CompanyId, studentId: Id, days: number[]) =>
    post<void>('/registration/participation-days/create', { days, student_id: studentId, company_id: companyId }),

  packages: async (companyId: CompanyId, studentId: Id, paging: PackagePaging | undefined, signal?: AbortSignal) => {
    const params = { company_id: companyId, student_id: studentId, ...paging };
    return toPagedResult<LessonPackage>((await apiClient.get<unknown>('/registration/packages/list', { params, signal })).data);
  },
  createPackage: (companyId: CompanyId, body: object) => post<void>('/registration/packages/create', { ...body, company_id: companyId }),
  updatePackage: (companyId: CompanyId, body: object) => post<void>('/registration/packages/update', { ...body, company_id: companyId }),
  deletePackage: (companyId: CompanyId, body: { id: Id; student_id: Id }) =>
    post<void>('/registration/packages/delete', { ...body, company_id: companyId }),

  files: (companyId: CompanyId, filter: DocumentFilter, signal?: AbortSignal) =>
    getList<DocumentEntry>('/file-manager/list', { company_id: companyId, directory: '', search: '', ...filter }, signal),
  createFolder: (companyId: CompanyId, body: { folder_name: string; student_id: Id; directory: string }) =>
    post<void>('/file-manager/create', { ...body, company_id: companyId }),
  uploadFiles: (companyId: CompanyId, studentId: Id, directory: string, files: readonly Blob[], onProgress?: (percent: number) => void) =>
    post<void>(
      '/file-manager/files-create',
      buildMultipartBody([['documents', files], ['company_id', companyId], ['student_id', studentId], ['directory', directory]]),
      {
        onUploadProgress: onProgress && (({ loaded, total }) => total && onProgress(Math.min(100, Math.round((loaded / total) * 100)))),
      },
    ),
  deleteEntry: (companyId: CompanyId, body: { folder_name: string; student_id: Id; directory: string }) =>
    post<void>('/file-manager/files-delete', { ...body, company_id: companyId }),

  debtSummary: async (companyId: CompanyId, studentId: Id): Promise<DebtSummary> => {
    const data = recordOf(await post<unknown>('/payments/debt/inquiry', { registration_id: studentId, payment_id: companyId }));
    return (recordOf(data?.results) ?? {}) as DebtSummary;
  },

  branchChoices: (companyId: CompanyId, signal?: AbortSignal) =>
    getList<BranchOption>('/branches/change/list', { company_id: companyId }, signal),
  branchList: (kind: BranchListKind, branchId: Id, signal?: AbortSignal) =>
    getList<BranchOption>(BRANCH_LIST_PATHS[kind], { branch_id: branchId, company_id: branchId }, signal),
  changeBranch: (companyId: CompanyId, body: BranchChange) => post<void>('/branches/change/update', { ...body, company_id: companyId }),

  examAnalysis: async (companyId: CompanyId, studentId: Id, signal?: AbortSignal): Promise<ExamAnalysis> => {
    const { data } = await omrApiClient.get<unknown>('/omr/exams/result/detail/all-exams-analysis', {
      params: { student_id: studentId, company_id: companyId },
      signal,
    });
    return (recordOf(data) ?? {}) as ExamAnalysis;
  },
};
