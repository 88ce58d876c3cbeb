// E-Arşiv: requests through the service to the revenue administration's portal, the query keys (under
// `payments`, kinds starting "gib-"; never a password in a key) and what each change refreshes.
import { apiClient, getList, post } from '@/lib/api';
import { toList } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import { credentialFields, credentialsOf, type GibCredentials } from './credentials';
import type { DraftInvoiceRequest } from './draft-form';
import type { GibInvoice, GibLookups, GibProfile, GibRecord, InvoiceFilters, StudentInvoices } from './types';

/** Filters as a key: the user code, dates and status; the password stays out. */
const filterKey = (username: string, filters: InvoiceFilters) => ({
  username,
  startDate: filters.startDate,
  endDate: filters.endDate,
  approvalStatus: filters.approvalStatus,
});

export const gibKeys = {
  auth: (companyId: CompanyId) => domainKey('payments', 'gib-auth', companyId),
  invoices: (companyId: CompanyId, username: string, filters: InvoiceFilters) =>
    domainKey('payments', 'gib-invoices', companyId, filterKey(username, filters)),
  listing: (companyId: CompanyId, username: string, filters: InvoiceFilters) =>
    domainKey('payments', 'gib-listing-invoices', companyId, filterKey(username, filters)),
  student: (companyId: CompanyId, studentId: number | string) => domainKey('payments', 'gib-student-invoices', companyId, studentId),
  profile: (companyId: CompanyId, username: string, opening: number) => domainKey('payments', 'gib-company-info', companyId, { username, opening }),
  types: (companyId: CompanyId) => domainKey('payments', 'gib-types', companyId),
  records: (companyId: CompanyId) => domainKey('payments', 'gib-records', companyId),
};

/** The invoice reads a sign, delete, cancel or draft makes stale: every `gib-` kind but the credentials. */
const GIB_INVOICE_READS = ['gib-invoices', 'gib-listing-invoices', 'gib-student-invoices', 'gib-company-info', 'gib-types', 'gib-records'].map(
  (kind) => ['payments', kind] as const,
);

export const gibChanges = defineChanges({
  sign: { refetch: GIB_INVOICE_READS },
  remove: { refetch: GIB_INVOICE_READS },
  draft: (companyId) => ({ refetch: [...GIB_INVOICE_READS, ['payments', 'list', companyId]] }),
  profile: { refetch: [['payments', 'gib-company-info']] },
  login: (companyId) => ({ refetch: [['payments', 'gib-control', companyId]] }),
});

/** 1 for a signed invoice and 0 otherwise (e-Arşiv page); "1"/"0"/"auto" from a student's list; "auto" elsewhere. */
export type ApprovalCode = '1' | '0' | 0 | 'auto';

export interface DocumentRequest {
  credentials: GibCredentials;
  invoiceOrUuid: string;
  approvalStatus: ApprovalCode;
}

const documentBody = ({ credentials, invoiceOrUuid, approvalStatus }: DocumentRequest) => ({
  ...credentialFields(credentials),
  invoiceOrUuid,
  approvalStatus,
});

const listParams = (companyId: CompanyId, credentials: GibCredentials, filters: InvoiceFilters) => ({
  approvalStatus: filters.approvalStatus,
  ...credentialFields(credentials),
  startDate: filters.startDate,
  endDate: filters.endDate,
  company_id: companyId,
});

const textOf = (data: unknown): string => (typeof data === 'string' ? data : data == null ? '' : String(data));

export const gibApi = {
  checkLogin: (companyId: CompanyId, credentials: GibCredentials) =>
    post<unknown>('/company/gib/auth', { ...credentialFields(credentials), company_id: companyId }),
  saveLogin: (companyId: CompanyId, credentials: GibCredentials) =>
    post('/company/gib/verifyandsave', { ...credentialFields(credentials), company_id: companyId }),
  forgetLogin: (companyId: CompanyId, id: unknown) => post('/company/gib/delete', { id, company_id: companyId }),
  credentials: async (companyId: CompanyId, signal?: AbortSignal): Promise<GibCredentials | null> =>
    credentialsOf((await apiClient.get<unknown>('/payments/gib/auth', { params: { company_id: companyId }, signal })).data),
  invoices: (companyId: CompanyId, credentials: GibCredentials, filters: InvoiceFilters, signal?: AbortSignal) =>
    getList<GibInvoice>('/payments/gib/company/invoices', listParams(companyId, credentials, filters), signal),
  listing: (companyId: CompanyId, credentials: GibCredentials, filters: InvoiceFilters, signal?: AbortSignal) =>
    getList<GibInvoice>('/payments/gib/company/listing-invoices', listParams(companyId, credentials, filters), signal),
  profile: async (companyId: CompanyId, credentials: GibCredentials, signal?: AbortSignal): Promise<GibProfile | null> => {
    const { data } = await apiClient.get<unknown>('/payments/gib/company/info', {
      params: { ...credentialFields(credentials), company_id: companyId },
      signal,
    });
    return typeof data === 'object' && data !== null && !Array.isArray(data) ? (data as GibProfile) : null;
  },
  updateProfile: (companyId: CompanyId, credentials: GibCredentials, profile: GibProfile) =>
    post('/payments/gib/company/info/update', { ...profile, ...credentialFields(credentials), company_id: companyId }),
  draft: (request: DraftInvoiceRequest) => post<unknown>('/payments/gib/draft-invoice', request),
  sendCode: async (companyId: CompanyId, credentials: GibCredentials): Promise<string> => {
    const data = await post<unknown>('/payments/gib/draft-invoice-send-sms', { ...credentialFields(credentials), company_id: companyId });
    if (typeof data === 'object' && data !== null) return textOf((data as { operationId?: unknown }).operationId);
    return textOf(data);
  },
  sign: (companyId: CompanyId, body: object) => post('/payments/gib/draft-invoice-approve', { ...body, company_id: companyId }),
  remove: (companyId: CompanyId, credentials: GibCredentials, row: GibInvoice, reason: string) =>
    post('/payments/gib/draft-invoice-delete', {
      ...credentialFields(credentials),
      reason_for_deletion: reason,
      billing_information: { ...row, ...credentialFields(credentials) },
      company_id: companyId,
    }),
  documentUrl: async (request: DocumentRequest): Promise<string> => {
    const data = await post<unknown>('/payments/gib/company/invoice-download-url', documentBody(request));
    return typeof data === 'object' && data !== null ? textOf((data as { url?: unknown }).url) : textOf(data);
  },
  documentXml: async (request: DocumentRequest): Promise<string> =>
    textOf(await post<unknown>('/payments/gib/company/invoice-xml', documentBody(request), { responseType: 'text' })),
  documentHtml: async (request: DocumentRequest): Promise<string> =>
    textOf(await post<unknown>('/payments/gib/company/invoice-html', { ...documentBody(request), print: false }, { responseType: 'text' })),
  documentZip: (request: DocumentRequest) =>
    post<ArrayBuffer>('/payments/gib/company/invoice-zip', documentBody(request), { responseType: 'arraybuffer' }),
  logout: (companyId: CompanyId) => post('/payments/gib/company/logout', { company_id: companyId }),
  types: async (companyId: CompanyId, signal?: AbortSignal): Promise<GibLookups> => {
    const { data } = await apiClient.get<Partial<GibLookups> | null>('/payments/gib/types', { params: { company_id: companyId }, signal });
    return {
      countries: data?.countries ?? [],
      currencies: data?.currencies ?? [],
      invoiceTypes: data?.invoiceTypes ?? [],
      unitTypes: data?.unitTypes ?? [],
    };
  },
  /** The buyers come under `results`. */
  records: async (companyId: CompanyId, signal?: AbortSignal): Promise<GibRecord[]> => {
    const { data } = await apiClient.get<{ results?: unknown } | null>('/payments/gib/records', { params: { company_id: companyId }, signal });
    return toList<GibRecord>(data?.results);
  },
  studentInvoices: async (companyId: CompanyId, studentId: number | string, signal?: AbortSignal): Promise<StudentInvoices> => {
    const { data } = await apiClient.get<Partial<StudentInvoices> | null>('/payments/gib/student/invoices', {
      params: { company_id: companyId, student_id: studentId },
      signal,
    });
    return {
      invoices: Array.isArray(data?.invoices) ? data.invoices : [],
      warnings: Array.isArray(data?.warnings) ? data.warnings.filter((w): w is string => typeof w === 'string') : [],
    };
  },
};
