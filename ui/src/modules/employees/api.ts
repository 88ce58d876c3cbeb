// Employees, majors and the personnel files: requests, query keys and what each change makes stale.
import { apiClient, post, type Id } from '@/lib/api';
import { toList } from '@/lib/list';
import { defineChanges, domainKey, type ChangeMeta, type CompanyId } from '@/lib/query';

export interface Employee {
  id: Id;
  unique_id?: string;
  name?: string;
  surname?: string;
  image?: string | null;
  phone?: string | number | null;
  email?: string;
  /** Only the detail carries it, and only to editors. */
  identity?: string | null;
  identity_masked?: string;
  job_id?: Id | null;
  job_name?: string;
  major_id?: Id | null;
  major_name?: string;
  major_isactive?: boolean;
  address?: string | null;
  description?: string | null;
  [field: string]: unknown;
}

export interface Major {
  id: Id;
  name?: string;
  description?: string | null;
  created_at?: string;
  updated_at?: string;
  employees?: { employee_id: Id; employee_name?: string; employee_surname?: string; employee_image?: string | null }[];
}

export interface EmployeeListParams extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: string;
  search: string;
  job_id: Id | '';
}

export interface MajorListParams extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: string;
  search: string;
}

export interface Profile {
  contract_type?: string | null;
  start_date?: string | null;
  end_date?: string | null;
  probation_end_date?: string | null;
  birth_date?: string | null;
  annual_leave_days?: number | null;
  emergency_contact_name?: string | null;
  emergency_contact_phone?: string | null;
  emergency_contact_relation?: string | null;
  education_level?: string | null;
  school?: string | null;
  department?: string | null;
  graduation_year?: string | number | null;
  certificates?: string[];
  identity_masked?: string | null;
  sgk_number_masked?: string | null;
  iban_masked?: string | null;
}

export interface SensitiveProfile {
  identity?: string | null;
  sgk_number?: string | null;
  iban?: string | null;
}

/** What "Genel Bakış" draws; every part may be missing on an older service. */
export interface Overview {
  profile?: Pick<Profile, 'contract_type' | 'start_date' | 'end_date' | 'probation_end_date'>;
  leave?: { year?: number; entitlement?: number | null; entitlement_source?: string; used?: number; pending?: number; remaining?: number | null };
  documents?: { required?: string[]; missing?: string[]; expired?: number; expiring?: number; total?: number; warn_days?: number };
  assets?: { open?: number };
  workload?: { weekly_hours?: number; weekly_limit?: number | null; classes?: number };
  payments?: { period?: string; paid?: number | string | null };
  upcoming?: UpcomingEvent[];
  recent?: RecentRecord[];
}

export interface UpcomingEvent {
  kind: 'leave' | 'pending_leave' | 'document_expired' | 'document_expiring' | 'probation_end' | 'leaving' | string;
  date: string;
  end_date?: string;
  day_count?: number;
  leave_type?: string;
  title?: string;
  document_type?: string;
}

export interface RecentRecord {
  kind: 'leave' | 'document' | 'note' | 'asset' | 'review' | 'payment' | 'card' | string;
  at: string;
  by?: string | null;
  leave_type?: string;
  title?: string;
  content?: string;
  name?: string;
  period_label?: string;
  average?: number | null;
  payment_kind?: string;
  amount?: number | string;
  period?: string;
}

export interface WorkloadSlot {
  day: number;
  hour_index: number;
  start_time?: string | null;
  end_time?: string | null;
  subject?: string;
  class_name?: string;
  branch_name?: string;
}

export interface Workload {
  weekly_hours?: number;
  weekly_limit?: number | null;
  slots?: WorkloadSlot[];
  groups?: { class_name?: string; branch_name?: string; subject?: string; weekly_hours?: number }[];
}

export type HrSection = 'overview' | 'workload' | 'profile';

export const employeeKeys = {
  all: ['employees'] as const,
  list: (companyId: CompanyId, params: EmployeeListParams) => domainKey('employees', 'list', companyId, params),
  detail: (companyId: CompanyId, id: Id) => domainKey('employees', 'detail', companyId, String(id)),
  hrOf: (companyId: CompanyId, employeeId: Id) => ['employees', 'hr', companyId, String(employeeId)] as const,
  hr: (companyId: CompanyId, employeeId: Id, section: HrSection | 'sensitive', params: object = {}) =>
    ['employees', 'hr', companyId, String(employeeId), section, params] as const,
};

export const majorKeys = {
  all: ['majors'] as const,
  list: (companyId: CompanyId, params: MajorListParams) => domainKey('majors', 'list', companyId, params),
  general: (companyId: CompanyId) => domainKey('majors', 'general', companyId),
};

/** Employee and major changes touch both registers (a major's holders, an employee's major). */
export const employeeChanges = defineChanges({
  employee: { refetch: [employeeKeys.all, majorKeys.all] },
  major: { refetch: [employeeKeys.all, majorKeys.all] },
});

/** Any change of a personnel file reads that employee's whole file again. */
export const hrChange = (companyId: CompanyId, employeeId: Id): ChangeMeta => ({
  change: () => ({ refetch: [employeeKeys.hrOf(companyId, employeeId)] }),
});

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** HR answers that are no object count as empty. */
const asObject = <T>(data: unknown): T => (isRecord(data) ? data : {}) as T;

const hrRead = async <T>(path: string, companyId: CompanyId, employeeId: Id, signal?: AbortSignal) =>
  asObject<T>((await apiClient.get<unknown>(path, { params: { company_id: companyId, employee_id: employeeId }, signal })).data);

export const employeesApi = {
  list: async (companyId: CompanyId, params: EmployeeListParams, signal?: AbortSignal) =>
    (await apiClient.get<unknown>('/employees/list', { params: { ...params, company_id: companyId }, signal })).data,
  /** None when the service knows no such employee (an empty body included). */
  detail: async (id: Id, signal?: AbortSignal): Promise<Employee | null> => {
    const data = await post<unknown>('/employees/detail/list', { employee_id: id }, { signal });
    const employee = isRecord(data) && isRecord(data.results) ? data.results : null;
    return employee && employee.id != null ? (employee as Employee) : null;
  },
  create: (body: FormData) => post('/employees/create', body),
  update: (body: FormData) => post('/employees/update', body),
  remove: (companyId: CompanyId, id: Id) => post('/employees/delete', { id, company_id: companyId }),

  majors: async (companyId: CompanyId, params: MajorListParams, signal?: AbortSignal) =>
    (await apiClient.get<unknown>('/majors/list', { params: { ...params, company_id: companyId }, signal })).data,
  majorsGeneral: async (companyId: CompanyId, signal?: AbortSignal) =>
    toList<Major>((await apiClient.get<unknown>('/majors/list/general', { params: { company_id: companyId }, signal })).data),
  createMajor: (body: FormData) => post('/majors/create', body),
  updateMajor: (body: FormData) => post('/majors/update', body),
  removeMajor: (companyId: CompanyId, id: Id) => post('/majors/delete', { id, company_id: companyId }),

  overview: (companyId: CompanyId, employeeId: Id, signal?: AbortSignal) => hrRead<Overview>('/hr/overview', companyId, employeeId, signal),
  workload: (companyId: CompanyId, employeeId: Id, signal?: AbortSignal) => hrRead<Workload>('/hr/workload', companyId, employeeId, signal),
  profile: (companyId: CompanyId, employeeId: Id, signal?: AbortSignal) => hrRead<Profile>('/hr/profile', companyId, employeeId, signal),
  sensitive: (companyId: CompanyId, employeeId: Id, signal?: AbortSignal) =>
    hrRead<SensitiveProfile>('/hr/profile/sensitive', companyId, employeeId, signal),
  saveProfile: (body: object) => post('/hr/profile/save', body),
};
