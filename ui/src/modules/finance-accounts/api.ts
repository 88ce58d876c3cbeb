// Cash boxes and bank accounts: their requests, query keys and what each change makes stale.
import { apiClient, getList, post, type Id } from '@/lib/api';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import { bankCreateBody, bankUpdateBody, cashCreateBody, cashUpdateBody, type BankFormValues, type CashFormValues } from './forms';
import { LEDGERS, normalizeLedger, type LedgerPage } from './ledgers';
import type { AccountDetail, AccountKind, BankAccount, CashBox, LedgerName } from './types';

const DOMAIN = { bank: 'banks', cash: 'cashes' } as const;

export interface LedgerParams {
  page: number;
  limit: number;
  id: Id;
}

export const accountKeys = {
  all: (kind: AccountKind) => [DOMAIN[kind]] as const,
  list: (kind: AccountKind, companyId: CompanyId) => domainKey(DOMAIN[kind], 'list', companyId),
  detail: (kind: AccountKind, companyId: CompanyId, id: Id) => domainKey(DOMAIN[kind], 'detail', companyId, id),
  ledger: (kind: AccountKind, ledger: LedgerName, companyId: CompanyId, params: LedgerParams) =>
    domainKey(DOMAIN[kind], `ledger-${ledger}`, companyId, params),
  transfers: ['transfers'] as const,
};

/**
 * A new account reads its kind again (lists, lookups, details, ledgers); an edited or deleted one also the
 * transfer list, whose rows name accounts.
 */
export const accountChanges = defineChanges({
  'cashes.create': { refetch: [accountKeys.all('cash')] },
  'cashes.update': { refetch: [accountKeys.all('cash'), accountKeys.transfers] },
  'cashes.delete': { refetch: [accountKeys.all('cash'), accountKeys.transfers] },
  'banks.create': { refetch: [accountKeys.all('bank')] },
  'banks.update': { refetch: [accountKeys.all('bank'), accountKeys.transfers] },
  'banks.delete': { refetch: [accountKeys.all('bank'), accountKeys.transfers] },
});

export type AccountChange = Parameters<typeof accountChanges.effect>[0];

const get = async (path: string, params: object, signal?: AbortSignal): Promise<unknown> =>
  (await apiClient.get<unknown>(path, { params, signal })).data;

export const accountsApi = {
  cashes: {
    list: (companyId: CompanyId, signal?: AbortSignal) => getList<CashBox>('/cashes/list', { company_id: companyId }, signal),
    create: (companyId: CompanyId, values: CashFormValues) => post('/cashes/create', cashCreateBody(companyId, values)),
    update: (companyId: CompanyId, row: CashBox, values: CashFormValues) => post('/cashes/update', cashUpdateBody(companyId, row, values)),
    remove: (companyId: CompanyId, id: Id) => post('/cashes/delete', { id, company_id: companyId }),
  },
  banks: {
    list: (companyId: CompanyId, signal?: AbortSignal) => getList<BankAccount>('/banks/list', { company_id: companyId }, signal),
    create: (companyId: CompanyId, values: BankFormValues) => post('/banks/create', bankCreateBody(companyId, values)),
    update: (companyId: CompanyId, row: BankAccount, values: BankFormValues) => post('/banks/update', bankUpdateBody(companyId, row, values)),
    remove: (companyId: CompanyId, id: Id) => post('/banks/delete', { id, company_id: companyId }),
  },
  /** An empty body counts as an empty object (the page shows its empty state). */
  detail: async (kind: AccountKind, companyId: CompanyId, id: Id, signal?: AbortSignal): Promise<AccountDetail> => {
    const data = await get(kind === 'bank' ? '/banks/detail' : '/cashes/detail', { id, company_id: companyId }, signal);
    return typeof data === 'object' && data !== null && !Array.isArray(data) ? (data as AccountDetail) : {};
  },
  ledger: async (kind: AccountKind, ledger: LedgerName, companyId: CompanyId, params: LedgerParams, signal?: AbortSignal): Promise<LedgerPage> =>
    normalizeLedger(await get(LEDGERS[ledger].path[kind], { ...params, company_id: companyId }, signal)),
};
