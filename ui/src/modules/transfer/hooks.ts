import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useInstitution } from '@/lib/institution';
import { useListParams, useListQuery, type SortOrder } from '@/lib/list';
import { applyChangeEffects, transfersApi, type TransferListParams } from './api';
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
  const client = useQueryClient();
  return {
    create: useMutation({
      mutationFn: ({ values, typed }: { values: TransferFormValues; typed: string }) => transfersApi.create(companyId, values, typed),
      onSuccess: () => applyChangeEffects(client, 'create'),
    }),
    update: useMutation({
      mutationFn: ({ row, values, typed }: { row: Transfer; values: TransferFormValues; typed: string }) =>
        transfersApi.update(companyId, row, values, typed),
      onSuccess: () => applyChangeEffects(client, 'update'),
    }),
    remove: useMutation({
      mutationFn: (row: Transfer) => transfersApi.remove(companyId, row.id),
      onSuccess: () => applyChangeEffects(client, 'delete'),
    }),
  };
}
