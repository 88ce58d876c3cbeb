import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { useListParams, useListQuery } from '@/lib/list';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { currentAccountChanges, currentAccountKeys, currentAccountsApi, type AccountListParams, type ActivityParams } from './api';
import type { Activity, ActivityKind, CurrentAccount } from './forms';

export const LIST_DEFAULTS: AccountListParams = { page: 1, limit: 10, sortBy: '', search: '', accountType: '' };

export function useCurrentAccountList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: LIST_DEFAULTS, autoKeys: ['page', 'limit', 'sortBy', 'accountType'], debounceKeys: ['search'] });
  const query = useListQuery<CurrentAccount, AccountListParams>({
    domain: 'currentAccounts',
    companyId,
    params: list.applied,
    fetch: (params, signal) => currentAccountsApi.list(companyId, params, signal),
  });
  return { list, query };
}

/** The people an account can be linked to, read as soon as the list opens. */
export function useWarmPeopleLookups() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.registrations, companyId);
  useLookup(LOOKUPS.employees, companyId);
}

/** What the activity sheets pick from. */
export function useWarmMoneyLookups() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.paymentMethods, companyId);
  useLookup(LOOKUPS.banks, companyId);
  useLookup(LOOKUPS.cashes, companyId);
}

export function useCurrentAccount(id: Id) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: currentAccountKeys.detail(companyId, id),
    queryFn: ({ signal }) => currentAccountsApi.detail(id, signal),
  });
}

/** The account's activities: page 1 of five; a page size the user picks travels as text. */
export function useActivities(accountId: Id) {
  const { companyId } = useInstitution();
  const paging = useListParams({ defaults: { page: 1, limit: 5 } });
  // The service gets the limit as text once the user picked a page size, as its own screen sends it.
  const [picked, setPicked] = useState(false);
  const list = useMemo(() => ({ ...paging, setLimit: (limit: number) => (setPicked(true), paging.setLimit(limit)) }), [paging]);
  const applied = list.applied;
  const params: ActivityParams | undefined = applied && {
    page: applied.page,
    limit: picked ? String(applied.limit) : applied.limit,
    sortBy: '',
    search: '',
    account_id: accountId,
  };
  const query = useQuery({
    queryKey: currentAccountKeys.activityList(companyId, params ?? { page: 1, limit: 5, sortBy: '', search: '', account_id: accountId }),
    queryFn: ({ signal }) => currentAccountsApi.activities(companyId, params!, signal),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
  return { list, query };
}

export function useAccountChanges() {
  const { companyId } = useInstitution();
  return {
    create: useMutation({ mutationFn: (body: object) => currentAccountsApi.create(body), meta: currentAccountChanges.meta('account.create', companyId) }),
    update: useMutation({ mutationFn: (body: object) => currentAccountsApi.update(body), meta: currentAccountChanges.meta('account.update', companyId) }),
    remove: useMutation({
      mutationFn: (row: CurrentAccount) => currentAccountsApi.remove(row.id),
      meta: currentAccountChanges.meta('account.delete', companyId),
    }),
  };
}

export function useActivityChanges() {
  const { companyId } = useInstitution();
  const meta = currentAccountChanges.meta('activity', companyId);
  return {
    create: useMutation({ mutationFn: ({ kind, body }: { kind: ActivityKind; body: object }) => currentAccountsApi.createActivity(kind, body), meta }),
    update: useMutation({ mutationFn: (body: object) => currentAccountsApi.updateActivity(body), meta }),
    remove: useMutation({ mutationFn: (row: Activity) => currentAccountsApi.removeActivity(row.id), meta }),
  };
}
