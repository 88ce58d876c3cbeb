// Current accounts and their activities: requests, query keys and what each change makes stale.
import { apiClient, type Id, isRecord, post } from '@/lib/api';
import { toPagedResult, type PagedResult } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import type { Activity, ActivityKind, CurrentAccount } from './forms';
import { ACTIVITY_KINDS } from './forms';

export interface AccountListParams extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: '' | 'asc' | 'desc';
  search: string;
  accountType: '' | '1' | '2';
}

export interface ActivityParams extends Record<string, unknown> {
  page: number;
  /** Sent as text once the user picked a page size. */
  limit: number | string;
  sortBy: string;
  search: string;
  account_id: Id;
}

export interface ActivityPage {
  page: PagedResult<Activity>;
  gelir: unknown;
  gider: unknown;
}

export const currentAccountKeys = {
  all: ['currentAccounts'] as const,
  lists: ['currentAccounts', 'list'] as const,
  activities: ['currentAccounts', 'activities'] as const,
  detail: (companyId: CompanyId, id: Id) => domainKey('currentAccounts', 'detail', companyId, String(id)),
  activityList: (companyId: CompanyId, params: ActivityParams) => domainKey('currentAccounts', 'activities', companyId, params),
};

const MONEY = [['banks'], ['cashes']] as const;
// Every current account is a buyer the e-Arşiv invoice form offers.
const BUYERS = [['payments', 'gib-records']] as const;

/**
 * Accounts read their lists again and leave the invoice form's buyers stale; activities every activity list, the
 * account's figures and both balances.
 */
export const currentAccountChanges = defineChanges({
  'account.create': { refetch: [currentAccountKeys.lists], stale: BUYERS },
  'account.update': { refetch: [currentAccountKeys.lists, ['currentAccounts', 'detail']], stale: BUYERS },
  'account.delete': { refetch: [currentAccountKeys.lists], stale: BUYERS },
  activity: { refetch: [currentAccountKeys.activities, currentAccountKeys.lists], stale: MONEY },
});

/** The activities answer: rows under `results.activities`, the two sums beside them, paging at the top. */
export function normalizeActivities(data: unknown): ActivityPage {
  const body = isRecord(data) ? data : {};
  const results = isRecord(body.results) ? body.results : {};
  const page = toPagedResult<Activity>({ ...body, results: Array.isArray(results.activities) ? results.activities : [] });
  return { page, gelir: results.gelir, gider: results.gider };
}

export const currentAccountsApi = {
  list: async (companyId: CompanyId, params: AccountListParams, signal?: AbortSignal) =>
    (await apiClient.get<unknown>('/current-accounts/list', { params: { ...params, company_id: companyId }, signal })).data,
  /** None when the service knows no such account. */
  detail: async (id: Id, signal?: AbortSignal): Promise<CurrentAccount | null> => {
    const data = await post<unknown>('/current-accounts/detail/list', { current_account_id: id }, { signal });
    const account = isRecord(data) && isRecord(data.results) ? data.results : null;
    return account && account.id != null ? (account as CurrentAccount) : null;
  },
  activities: async (companyId: CompanyId, params: ActivityParams, signal?: AbortSignal) =>
    normalizeActivities(await post<unknown>('/current-accounts/activities/detail/list', { params: { ...params, company_id: companyId } }, { signal })),
  create: (body: object) => post('/current-accounts/create', body),
  update: (body: object) => post('/current-accounts/update', body),
  remove: (id: Id) => post('/current-accounts/delete', { id }),
  createActivity: (kind: ActivityKind, body: object) => post(`/current-accounts/activities/${ACTIVITY_KINDS[kind].call}`, body),
  updateActivity: (body: object) => post('/current-accounts/activities/update', body),
  removeActivity: (id: Id) => post('/current-accounts/activities/delete', { id }),
};
