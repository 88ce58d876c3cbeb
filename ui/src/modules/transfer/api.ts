// Transfers between accounts: requests, query keys and what each change makes stale.
import type { QueryClient } from '@tanstack/react-query';
import { apiClient } from '@/lib/api';
import type { SortOrder } from '@/lib/list';
import { invalidatePrefixes, listKey, type CompanyId, type KeyPrefix } from '@/lib/query';
import { transferCreateBody, transferUpdateBody, type Transfer, type TransferFormValues } from './forms';

type Id = number | string;

export type TransferListParams = { page: number; limit: number; sortBy: SortOrder };

export const transferKeys = {
  all: ['transfers'] as const,
  list: (companyId: CompanyId, params: TransferListParams | null) => listKey('transfers', companyId, params),
};

type Effects = { refetch: readonly KeyPrefix[]; stale: readonly KeyPrefix[] };

/**
 * Every transfer moves two balances: the account caches are only marked stale (read on the next visit) and the
 * transfer list reads again.
 */
export const CHANGE_EFFECTS = {
  create: { stale: ['banks', 'cashes'], refetch: ['transfers'] },
  update: { refetch: ['transfers'], stale: ['banks', 'cashes'] },
  delete: { refetch: ['transfers'], stale: ['banks', 'cashes'] },
} satisfies Record<string, Effects>;

export type TransferChange = keyof typeof CHANGE_EFFECTS;

export async function applyChangeEffects(client: QueryClient, change: TransferChange): Promise<void> {
  const { refetch, stale }: Effects = CHANGE_EFFECTS[change];
  await Promise.all(stale.map((prefix) => client.invalidateQueries({ queryKey: [prefix].flat(), refetchType: 'none' })));
  await invalidatePrefixes(client, ...refetch);
}

const post = async (path: string, body: object): Promise<void> => {
  await apiClient.post(path, body);
};

export const transfersApi = {
  list: async (companyId: CompanyId, params: TransferListParams, signal?: AbortSignal): Promise<unknown> =>
    (await apiClient.get<unknown>('/transfers/list', { params: { ...params, company_id: companyId }, signal })).data,
  create: (companyId: CompanyId, values: TransferFormValues, typed: string) =>
    post('/transfers/create', transferCreateBody(companyId, values, typed)),
  update: (companyId: CompanyId, row: Transfer, values: TransferFormValues, typed: string) =>
    post('/transfers/update', transferUpdateBody(companyId, row, values, typed)),
  remove: (companyId: CompanyId, id: Id) => post('/transfers/delete', { id, company_id: companyId }),
};
