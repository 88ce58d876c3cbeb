// Registrations and the enrolment agreement: their requests, query keys and what each change makes stale.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, post, type Id } from '@/lib/api';
import { downloadFile, timestampedName } from '@/lib/export';
import { trimmedFilters } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export type TabKey = 'certain' | 'pre' | 'deleted';

/** A tab of the registration list, as the export call names it. */
export interface RegistrationTab {
  name: string;
  key: TabKey;
  requestUrl: string;
}

export const REGISTRATION_TABS: readonly RegistrationTab[] = [
  { name: 'Kesin Kayıt', key: 'certain', requestUrl: '/registration/certain/list' },
  { name: 'Ön Kayıt', key: 'pre', requestUrl: '/registration/pre/list' },
  { name: 'Silinen Kayıtlar', key: 'deleted', requestUrl: '/registration/deleted/list' },
];

export const tabOf = (key: TabKey): RegistrationTab => REGISTRATION_TABS.find((tab) => tab.key === key) ?? REGISTRATION_TABS[0]!;

/** A registration as the detail call returns it and the definite-registration dialog sends it. */
export interface Registration {
  id?: Id;
  registration_application_id?: Id;
  identity?: string | number;
  name_lastname?: string;
  date_of_birth?: string | null;
  email?: string;
  phone?: string;
  scholl?: string | null;
  parent_identity?: string | number | null;
  parent_name_lastname?: string | null;
  parent_phone?: string | null;
  parent_email?: string | null;
  address?: string;
  active_period?: Id | null;
  period?: { name?: string; is_active?: boolean } | null;
  class?: Id | null;
  classes?: { name?: string } | string | null;
  class_branch?: Id | null;
  classes_branch?: { name?: string } | null;
  registration_fee?: number | string | null;
  payment_method?: { id?: Id; name?: string } | Id | null;
  payment_installment?: Id | null;
  registration_installment?: { number_of_installments?: number } | null;
  monthly_date?: number | string | null;
  installment_maturity_range?: Id | null;
  first_installment_date?: string | null;
  created_at?: string | null;
  notes?: string | null;
  account_info?: unknown;
  notification_permission?: boolean;
  isUpdate?: boolean;
  is_renew?: boolean;
  [field: string]: unknown;
}

/** A row of any of the three lists. */
export interface RegistrationRow {
  id: Id;
  identity?: string;
  name_lastname?: string;
  email?: string;
  date_of_birth?: string;
  phone?: string;
  parent_phone?: string | null;
  classes?: { name?: string } | null;
  period?: { name?: string } | null;
  created_at?: string;
  [field: string]: unknown;
}

/** The list filters kept in the address, besides the tab. */
export interface RegistrationFilters {
  page: number;
  limit: number;
  name: string;
  identity: string;
  classes: number | '';
  classes_branch: number | '';
  phone: string;
  registration_date: string;
  active_period: number | '';
  [key: string]: string | number;
}

export interface PreRegistrationFields {
  identity: string;
  name_lastname: string;
  date_of_birth: string;
  email: string;
  phone: string;
  class: number | null;
}

export const registrationKeys = {
  all: ['registration'] as const,
  lists: ['registration', 'list'] as const,
  list: (companyId: CompanyId, params: { tab: TabKey } & Partial<RegistrationFilters>) =>
    domainKey('registration', 'list', companyId, params),
  details: ['registration', 'detail'] as const,
  detail: (companyId: CompanyId, studentId: Id) => domainKey('registration', 'detail', companyId, { studentId: String(studentId) }),
  agreement: (companyId: CompanyId) => domainKey('registration', 'agreement', companyId),
  stamp: (companyId: CompanyId) => domainKey('company', 'stamp', companyId),
};

/** What each change touches: the company's lists or detail read again, the other registration keys marked. */
export const registrationChanges = defineChanges({
  delete: { refetch: [registrationKeys.all] },
  preCreate: { refetch: [registrationKeys.all] },
  create: (companyId) => ({ refetch: [['registration', 'list', companyId]], stale: [registrationKeys.all] }),
  convert: (companyId) => ({ refetch: [['registration', 'list', companyId]], stale: [registrationKeys.all] }),
  update: (companyId) => ({ refetch: [['registration', 'detail', companyId]], stale: [registrationKeys.all] }),
  renew: (companyId) => ({ refetch: [['registration', 'detail', companyId]], stale: [registrationKeys.all] }),
  agreement: (companyId) => ({ stale: [registrationKeys.agreement(companyId)] }),
});

export type RegistrationChange = Parameters<typeof registrationChanges.effect>[0];

/**
 * The service escapes every bracket of the agreement and loading turns each `&lt;`/`&gt;` back into one, so
 * brackets typed as text travel as numeric references, which neither step touches.
 */
export const encodeTextAngles = (html: string): string => html.replace(/&lt;/g, '&#60;').replace(/&gt;/g, '&#62;');

export const registrationsApi = {
  list: async (companyId: CompanyId, tab: TabKey, filters: Partial<RegistrationFilters>, signal?: AbortSignal) =>
    (await apiClient.get<unknown>(tabOf(tab).requestUrl, { params: { ...trimmedFilters(filters), id: companyId }, signal })).data,
  remove: (companyId: CompanyId, id: Id) => post<void>('/registration/delete', { id, registration_application_id: companyId }),
  createPre: (companyId: CompanyId, body: object) =>
    post<void>('/registration/pre/create', { registration_application_id: companyId, ...body }),
  /** Convert and update. */
  saveCertain: (companyId: CompanyId, body: object) =>
    post<void>('/registration/certain/create', { ...body, registration_application_id: companyId }),
  /** New and renew: the answer's first element is the new record. */
  createCertain: async (companyId: CompanyId, body: object): Promise<Registration | undefined> => {
    const data = await post<unknown>('/registration/certain/new/create', { ...body, registration_application_id: companyId });
    return Array.isArray(data) ? (data[0] as Registration | undefined) : undefined;
  },
  suggestEmail: async (companyId: CompanyId, name: string): Promise<string> => {
    const data = await post<unknown>('/registration/user/generate-email', { name_lastname: name, registration_application_id: companyId });
    return typeof data === 'string' ? data : '';
  },
  export: (companyId: CompanyId, tab: TabKey, filters: Partial<RegistrationFilters>) => {
    const { page, limit, ...rest } = filters;
    return downloadFile(
      { method: 'POST', url: '/registration/export', data: { page, limit, tabState: tabOf(tab), ...trimmedFilters(rest), company_id: companyId } },
      timestampedName('kayit-basvurulari', 'xlsx'),
    );
  },
  detail: async (companyId: CompanyId, studentId: Id, signal?: AbortSignal): Promise<Registration | null> => {
    const { data } = await apiClient.get<unknown>('/registration/detail', { params: { company_id: companyId, student_id: studentId }, signal });
    return data && typeof data === 'object' && !Array.isArray(data) ? (data as Registration) : null;
  },
  setNotificationPermission: (companyId: CompanyId, studentId: Id, allowed: boolean) =>
    post<void>('/registration/notification-permission/update', { student_id: studentId, notification_permission: allowed, company_id: companyId }),
  agreement: async (companyId: CompanyId, signal?: AbortSignal): Promise<string> => {
    const { data } = await apiClient.get<unknown>('/registration/agreement/list', { params: { company_id: companyId }, signal });
    const text = data && typeof data === 'object' ? (data as { agreement?: unknown }).agreement : null;
    return typeof text === 'string' ? text : '';
  },
  saveAgreement: (companyId: CompanyId, agreement: string) =>
    post<void>('/registration/agreement/create-update', { agreement: encodeTextAngles(agreement), registration_agreement_id: companyId }),
  stamp: async (companyId: CompanyId, signal?: AbortSignal): Promise<string> => {
    const { data } = await apiClient.get<unknown>('/company/stamp/list', { params: { company_id: companyId }, signal });
    return typeof data === 'string' ? data : '';
  },
  uploadStamp: async (companyId: CompanyId, file: Blob): Promise<string> => {
    const form = buildMultipartBody([['stamp', file], ['company_id', companyId]]);
    const data = await post<unknown>('/company/stamp/create-update', form);
    return typeof data === 'string' ? data : '';
  },
  removeStamp: (companyId: CompanyId) => post<void>('/company/stamp/delete', { company_id: companyId }),
};
