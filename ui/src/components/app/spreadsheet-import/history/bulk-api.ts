import { apiClient } from '@/lib/api';
import { downloadFile } from '@/lib/export';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { domainKey, type CompanyId } from '@/lib/query';
import { templateFileName, type ImportHistoryRow, type TemplateBaseName } from '../bulk-frame/bulk-frame';
import type { ImportResult } from '../core/types';

/** The two bulk imports: students (definite registrations) and payments. */
export type BulkKind = 'registration' | 'payments';

interface BulkEndpoints {
  base: string;
  /** The body property the import's result travels under. */
  resultKey: 'registrations' | 'payments';
  templateBase: TemplateBaseName;
}

const ENDPOINTS: Record<BulkKind, BulkEndpoints> = {
  registration: { base: '/bulk-transactions/registration', resultKey: 'registrations', templateBase: 'toplu_ogrenci_islemleri' },
  payments: { base: '/bulk-transactions/payments', resultKey: 'payments', templateBase: 'toplu_odeme_islemleri' },
};

export interface HistoryParams extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: '' | 'asc' | 'desc';
}

/** Query keys of the import histories: `["bulkTransactions", "<kind>History", companyId, params]`. */
export const bulkKeys = {
  history: (kind: BulkKind) => ['bulkTransactions', `${kind}History`] as const,
  historyList: (kind: BulkKind, companyId: CompanyId, params: HistoryParams | undefined) =>
    domainKey('bulkTransactions', `${kind}History`, companyId, params ?? null),
};

export const bulkApi = {
  async history(kind: BulkKind, companyId: CompanyId, params: HistoryParams, signal?: AbortSignal): Promise<PagedResult<ImportHistoryRow>> {
    const { data } = await apiClient.get(`${ENDPOINTS[kind].base}/list`, { params: { ...params, company_id: companyId }, signal });
    return toPagedResult<ImportHistoryRow>(data);
  },

  /** Saves the service's template; resolves with the name it was saved under. */
  downloadTemplate(kind: BulkKind, companyId: CompanyId): Promise<string> {
    const { base, templateBase } = ENDPOINTS[kind];
    return downloadFile({ method: 'POST', url: `${base}/download`, data: { company_id: companyId } }, templateFileName(templateBase));
  },

  /** Sends the whole result in one request; the service decides which rows it creates. */
  async upload(kind: BulkKind, companyId: CompanyId, result: ImportResult): Promise<void> {
    const { base, resultKey } = ENDPOINTS[kind];
    await apiClient.post(`${base}/upload`, { company_id: companyId, [resultKey]: result });
  },
};
