// Payments and the end-of-day report: requests, query keys and what each change touches.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, getList, post, type Id } from '@/lib/api';
import { toPagedResult, type SortOrder } from '@/lib/list';
import { defineChanges, domainKey, listKey, type CompanyId } from '@/lib/query';
import {
  bulkMethodBody, createPaymentBody, editPaymentBody,
  type BulkMethodValues, type CreatePaymentValues, type EditPaymentValues, type Payment, type PaymentMethod,
} from './payment-forms';
import type { PlanRow } from './instalment-picker';
import { reportOf, type EndOfDayReport, type ReportRange } from './report';
import { virmanBody, type VirmanValues } from './payment-rules';
import { splitSort, subMerchantBody, type OverdueRow, type SubMerchantStart, type SubMerchantValues } from './follow-up';

/** One request of the page: the range and a run counter, so every submit is a fresh read. */
export type ReportRun = ReportRange & { run: number };

export type PaymentListParams = {
  page: number;
  limit: number;
  sortBy: SortOrder;
  registration_id: number | '';
  payment_method_id: number | '';
  start_date: string;
  end_date: string;
  active_period: number | '';
  expiration_date: string;
  is_active_expire_date: boolean;
};

export type OverdueParams = { page: number; limit: number; is_active_period: boolean; active_period: number | ''; search: string; sort: string };
export type CompletedParams = {
  page: number; limit: number; active_period: number | ''; min_fee: number | null; max_fee: number | null;
  min_payment_count: number | null; max_payment_count: number | null;
};
export type DebtRun = { registration_id: Id; page: number; limit: number; run: number };

export const reportKeys = {
  endOfDay: (companyId: CompanyId, run: ReportRun) => domainKey('payments', 'end-of-day-report', companyId, run),
};

export const paymentKeys = {
  all: ['payments'] as const,
  list: (companyId: CompanyId, params: PaymentListParams | null) => listKey('payments', companyId, params),
  plan: (companyId: CompanyId, registrationId: Id | null) => domainKey('payments', 'installment', companyId, registrationId),
  gibStatus: (companyId: CompanyId) => domainKey('payments', 'gib-control', companyId),
  debtInquiry: (companyId: CompanyId, run: DebtRun | null) => domainKey('payments', 'debt-inquiry', companyId, run),
  debtList: (companyId: CompanyId, params: OverdueParams | null) => domainKey('payments', 'debt-list', companyId, params),
  notices: (companyId: CompanyId, registrationId: Id, page: number) => domainKey('payments', 'debt-notices', companyId, { registrationId, page }),
  completed: (companyId: CompanyId, params: CompletedParams | null) => domainKey('payments', 'completed-list', companyId, params),
};

const BALANCES = [['banks'], ['cashes']] as const;
/** Every payments query but the e-Arşiv ones (their kind starts with "gib-"), which a lock leaves alone. */
const PAYMENT_READS = ['list', 'installment', 'end-of-day-report', 'debt-inquiry', 'debt-list', 'completed-list'].map(
  (kind) => ['payments', kind] as const,
);

export const paymentChanges = defineChanges({
  create: { stale: BALANCES },
  update: (companyId) => ({ refetch: [['payments', 'list', companyId]], stale: BALANCES }),
  delete: (companyId) => ({ refetch: [['payments', 'list', companyId]], stale: BALANCES }),
  bulkDelete: (companyId) => ({ refetch: [['payments', 'list', companyId]], stale: BALANCES }),
  bulkMethod: (companyId) => ({ refetch: [['payments', 'list', companyId]], stale: BALANCES }),
  invoice: (companyId) => ({ refetch: [['payments', 'list', companyId]] }),
  virman: { stale: BALANCES },
  lock: { refetch: PAYMENT_READS },
  notice: (companyId) => ({ refetch: [['payments', 'debt-notices', companyId], ['payments', 'debt-list', companyId]] }),
  subMerchant: (companyId) => ({ refetch: [['iyzipay', 'workplace-inquiry', companyId]] }),
});

export type PaymentChange = Parameters<typeof paymentChanges.effect>[0];

export const reportApi = {
  endOfDay: async (companyId: CompanyId, range: ReportRange, signal?: AbortSignal): Promise<EndOfDayReport | null> => {
    const { data } = await apiClient.post<unknown>(
      '/payments/end-of-day-report',
      { start_date: range.start_date, end_date: range.end_date, company_id: companyId },
      { signal },
    );
    return reportOf(data);
  },
};

export const paymentsApi = {
  list: async (companyId: CompanyId, params: PaymentListParams, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/payments/list', { params: { ...params, payment_id: companyId }, signal })).data,
  plan: (companyId: CompanyId, registrationId: Id, signal?: AbortSignal) =>
    getList<PlanRow>('/payments/installment/list', { company_id: companyId, registration_id: registrationId }, signal),
  gibStatus: async (companyId: CompanyId, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/company/gib/control', { params: { company_id: companyId }, signal })).data,
  create: (companyId: CompanyId, values: CreatePaymentValues, invoicePermission: boolean) =>
    post('/payments/create', createPaymentBody(companyId, values, invoicePermission)),
  update: (companyId: CompanyId, row: Payment, values: EditPaymentValues, methods: readonly PaymentMethod[]) =>
    post('/payments/update', editPaymentBody(companyId, row, values, methods)),
  remove: (companyId: CompanyId, id: Id) => post('/payments/delete', { id, payment_id: companyId }),
  bulkDelete: (companyId: CompanyId, ids: readonly Id[]) =>
    post<{ deletedCount?: unknown } | undefined>('/payments/bulk-delete', { ids, payment_id: companyId }),
  bulkMethod: (companyId: CompanyId, ids: readonly Id[], values: BulkMethodValues) =>
    post<{ updatedCount?: unknown } | undefined>('/payments/bulk-update-method', bulkMethodBody(companyId, ids, values)),
  virman: (companyId: CompanyId, row: Payment, values: VirmanValues) => post('/transfers/create', virmanBody(companyId, row, values)),
  lock: (companyId: CompanyId, id: Id) => post('/transfers/locking', { id, company_id: companyId }),
  uploadInvoice: (companyId: CompanyId, id: Id, file: File) =>
    post('/payments/invoice/upload', buildMultipartBody([['file', file], ['payment_id', id], ['company_id', companyId]])),
  deleteInvoice: (companyId: CompanyId, id: Id) => post('/payments/invoice/delete', { payment_id: id, company_id: companyId }),
};

/** The overdue list's query: the sort value split into `sort_by` and `sort_dir`. */
const overdueQuery = (companyId: CompanyId, { sort, ...rest }: OverdueParams) => ({ ...rest, ...splitSort(sort), company_id: companyId });

export const followUpApi = {
  debtInquiry: async (companyId: CompanyId, run: DebtRun, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.post<unknown>('/payments/debt/inquiry', { registration_id: run.registration_id, page: run.page, limit: run.limit, payment_id: companyId }, { signal })).data,
  overdue: async (companyId: CompanyId, params: OverdueParams, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/payments/debt/list', { params: overdueQuery(companyId, params), signal })).data,
  /** Every overdue row of the applied filters, for the export. */
  overdueAll: async (companyId: CompanyId, params: OverdueParams): Promise<OverdueRow[]> =>
    toPagedResult<OverdueRow>(await followUpApi.overdue(companyId, { ...params, page: 1, limit: 100000 })).results,
  notices: async (companyId: CompanyId, registrationId: Id, page: number, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/payments/debt/notice/list', { params: { page, limit: 10, registration_id: registrationId, company_id: companyId }, signal })).data,
  sendNotice: (companyId: CompanyId, row: OverdueRow) => post('/payments/debt/notice/create', { ...row, company_id: companyId }),
  completed: async (companyId: CompanyId, params: CompletedParams, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/payments/completed/list', { params: { ...params, company_id: companyId }, signal })).data,
  saveSubMerchant: (companyId: CompanyId, values: SubMerchantValues, start: SubMerchantStart) =>
    post('/iyzipay/market-place/create', subMerchantBody(companyId, values, start)),
};
