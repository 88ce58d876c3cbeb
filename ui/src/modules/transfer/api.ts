// Transfers between accounts: requests, query keys and what each change makes stale.
import { apiClient, post, type Id } from '@/lib/api';
import type { SortOrder } from '@/lib/list';
import { defineChanges, listKey, type CompanyId } from '@/lib/query';
import { transferCreateBody, transferUpdateBody, type Transfer, type TransferFormValues } from './forms';

export type TransferListParams = { page: number; limit: number; sortBy: SortOrder };

export const transferKeys = {
  all: ['transfers'] as const,
  list: (companyId: CompanyId, params: TransferListParams | null) => listKey('transfers', companyId, params),
};

const BALANCES = [['banks'], ['cashes']] as const;

/**
 * Every transfer moves two balances: the account caches are only marked stale (read on the next visit), then
 * the transfer list reads again.
 */
export const transferChanges = defineChanges({
  create: { stale: BALANCES, refetch: [transferKeys.all] },
  update: { refetch: [transferKeys.all], stale: BALANCES },
  delete: { refetch: [transferKeys.all], stale: BALANCES },
});

export type TransferChange = Parameters<typeof transferChanges.effect>[0];

export const transfersApi = {
  list: async (companyId: CompanyId, params: TransferListParams, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/transfers/list', { params: { ...params, company_id: companyId }, signal })).data,
  create: (companyId: CompanyId, values: TransferFormValues, typed: string) =>
    post('/transfers/create', transferCreateBody(companyId, values, typed)),
  update: (companyId: CompanyId, row: Transfer, values: TransferFormValues, typed: string) =>
    post('/transfers/update', transferUpdateBody(companyId, row, values, typed)),
  remove: (companyId: CompanyId, id: Id) => post('/transfers/delete', { id, company_id: companyId }),
};
