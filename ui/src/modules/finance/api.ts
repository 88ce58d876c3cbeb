// Payments and the end-of-day report: requests, query keys and what each change touches.
import { buildMultipartBody } from '@/components/app/upload';
import { apiClient, getList, post, type Id } from '@/lib/api';
import type { SortOrder } from '@/lib/list';
import { defineChanges, domainKey, listKey, type CompanyId } from '@/lib/query';
import {
  bulkMethodBody, createPaymentBody, editPaymentBody,
  type BulkMethodValues, type CreatePaymentValues, type EditPaymentValues, type Payment, type PaymentMethod,
} from './payment-forms';
import type { PlanRow } from './instalment-picker';
import { reportOf, type EndOfDayReport, type ReportRange } from './report';
import { virmanBody, type VirmanValues } from './payment-rules';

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

export const reportKeys = {
  endOfDay: (companyId: CompanyId, run: ReportRun) => domainKey('payments', 'end-of-day-report', companyId, run),
};

export const paymentKeys = {
  all: ['payments'] as const,
  list: (companyId: CompanyId, params: PaymentListParams | null) => listKey('payments', companyId, params),
  plan: (companyId: CompanyId, registrationId: Id | null) => domainKey('payments', 'installment', companyId, registrationId),
  gibStatus: (companyId: CompanyId) => domainKey('payments', 'gib-control', companyId),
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
