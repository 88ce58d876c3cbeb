import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams } from '@/lib/list';
import { accountChanges, accountKeys, accountsApi, type LedgerParams } from './api';
import type { BankFormValues, CashFormValues } from './forms';
import type { AccountKind, BankAccount, CashBox, LedgerName } from './types';
import type { Id } from '@/lib/api';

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

export function useCashChanges() {
  const { companyId } = useInstitution();
  return {
    create: useMutation({
      mutationFn: (values: CashFormValues) => accountsApi.cashes.create(companyId, values),
      meta: accountChanges.meta('cashes.create', companyId),
    }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: CashBox; fields: CashFormValues }) => accountsApi.cashes.update(companyId, original, fields),
      meta: accountChanges.meta('cashes.update', companyId),
    }),
    remove: useMutation({
      mutationFn: (row: CashBox) => accountsApi.cashes.remove(companyId, row.id),
      meta: accountChanges.meta('cashes.delete', companyId),
    }),
  };
}

export function useBankChanges() {
  const { companyId } = useInstitution();
  return {
    create: useMutation({
      mutationFn: (values: BankFormValues) => accountsApi.banks.create(companyId, values),
      meta: accountChanges.meta('banks.create', companyId),
    }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: BankAccount; fields: BankFormValues }) => accountsApi.banks.update(companyId, original, fields),
      meta: accountChanges.meta('banks.update', companyId),
    }),
    remove: useMutation({
      mutationFn: (row: BankAccount) => accountsApi.banks.remove(companyId, row.id),
      meta: accountChanges.meta('banks.delete', companyId),
    }),
  };
}
