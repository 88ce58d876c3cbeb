import { useMutation } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery, type SortOrder } from '@/lib/list';
import { transferChanges, transfersApi, type TransferListParams } from './api';
import type { Transfer, TransferFormValues } from './forms';

const DEFAULTS: TransferListParams = { page: 1, limit: 10, sortBy: 'desc' as SortOrder };

export function useTransferList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: DEFAULTS });
  const query = useListQuery<Transfer, TransferListParams>({
    domain: 'transfers',
    companyId,
    params: list.applied,
    fetch: (params, signal) => transfersApi.list(companyId, params, signal),
  });
  return { list, query };
}

export function useTransferChanges() {
  const { companyId } = useInstitution();
  return {
    create: useMutation({
      mutationFn: ({ values, typed }: { values: TransferFormValues; typed: string }) => transfersApi.create(companyId, values, typed),
      meta: transferChanges.meta('create', companyId),
    }),
    update: useMutation({
      mutationFn: ({ row, values, typed }: { row: Transfer; values: TransferFormValues; typed: string }) =>
        transfersApi.update(companyId, row, values, typed),
      meta: transferChanges.meta('update', companyId),
    }),
    remove: useMutation({
      mutationFn: (row: Transfer) => transfersApi.remove(companyId, row.id),
      meta: transferChanges.meta('delete', companyId),
    }),
  };
}
