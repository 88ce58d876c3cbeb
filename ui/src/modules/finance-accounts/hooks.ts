import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams } from '@/lib/list';
import { accountChanges, accountKeys, accountsApi, type LedgerParams } from './api';
import type { BankFormValues, CashFormValues } from './forms';
import type { AccountKind, BankAccount, CashBox, LedgerName } from './types';
import type { Id } from '@/lib/api';
import type { CompanyId } from '@/lib/query';

export function useCashes() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: accountKeys.list('cash', companyId),
    queryFn: ({ signal }) => accountsApi.cashes.list(companyId, signal),
  });
}

export function useBanks() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: accountKeys.list('bank', companyId),
    queryFn: ({ signal }) => accountsApi.banks.list(companyId, signal),
  });
}

export function useAccountDetail(kind: AccountKind, id: Id) {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: accountKeys.detail(kind, companyId, id),
    queryFn: ({ signal }) => accountsApi.detail(kind, companyId, id, signal),
  });
}

/** One ledger of the detail page: its own list state (page 1, five rows) and query, read at once. */
export function useLedger(kind: AccountKind, ledger: LedgerName, id: Id) {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: { page: 1, limit: 5 } });
  const params: LedgerParams | undefined = list.applied && { page: list.applied.page, limit: list.applied.limit, id };
  const query = useQuery({
    queryKey: accountKeys.ledger(kind, ledger, companyId, params ?? { page: 1, limit: 5, id }),
    queryFn: ({ signal }) => accountsApi.ledger(kind, ledger, companyId, params!, signal),
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
  return { list, query };
}

interface AccountCalls<Row, Values> {
  create: (companyId: CompanyId, values: Values) => Promise<void>;
  update: (companyId: CompanyId, row: Row, values: Values) => Promise<void>;
  remove: (companyId: CompanyId, id: Id) => Promise<void>;
}

/** Create, update and delete of one kind of account, each naming its change. */
function useAccountChanges<Row extends { id: Id }, Values>(group: 'cashes' | 'banks', calls: AccountCalls<Row, Values>) {
  const { companyId } = useInstitution();
  return {
    create: useMutation({
      mutationFn: (values: Values) => calls.create(companyId, values),
      meta: accountChanges.meta(`${group}.create`, companyId),
    }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: Row; fields: Values }) => calls.update(companyId, original, fields),
      meta: accountChanges.meta(`${group}.update`, companyId),
    }),
    remove: useMutation({
      mutationFn: (row: Row) => calls.remove(companyId, row.id),
      meta: accountChanges.meta(`${group}.delete`, companyId),
    }),
  };
}

export const useCashChanges = () => useAccountChanges<CashBox, CashFormValues>('cashes', accountsApi.cashes);
export const useBankChanges = () => useAccountChanges<BankAccount, BankFormValues>('banks', accountsApi.banks);
