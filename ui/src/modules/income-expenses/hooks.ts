import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery } from '@/lib/list';
import { incomeExpenseChanges, incomeExpenseKeys, incomeExpensesApi, type EntryListParams } from './api';
import {
  entryCreateBody, entryUpdateBody, typeCreateBody, typeUpdateBody, type EntryFormValues, type IncomeExpenseEntry,
  type IncomeExpenseType, type TypeFormValues,
} from './forms';

export function useTypes() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: incomeExpenseKeys.types(companyId), queryFn: ({ signal }) => incomeExpensesApi.types(companyId, signal) });
}

export function useTypeChanges() {
  const { companyId } = useInstitution();
  const meta = incomeExpenseChanges.meta('type', companyId);
  return {
    create: useMutation({ mutationFn: (values: TypeFormValues) => incomeExpensesApi.createType(typeCreateBody(companyId, values)), meta }),
    update: useMutation({
      mutationFn: ({ original, fields }: { original: IncomeExpenseType; fields: TypeFormValues }) =>
        incomeExpensesApi.updateType(typeUpdateBody(companyId, original, fields)),
      meta,
    }),
    remove: useMutation({ mutationFn: (row: IncomeExpenseType) => incomeExpensesApi.removeType(companyId, row.id), meta }),
  };
}

export const ENTRY_DEFAULTS: EntryListParams = { page: 1, limit: 10, sortBy: 'desc', type_id: null, start_date: null, end_date: null };

export function useEntryList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: ENTRY_DEFAULTS });
  const query = useListQuery<IncomeExpenseEntry, EntryListParams>({
    domain: 'incomeExpenses',
    companyId,
    params: list.applied,
    fetch: (params, signal) => incomeExpensesApi.list(companyId, params, signal),
  });
  return { list, query };
}

export function useEntryChanges() {
  const { companyId } = useInstitution();
  const meta = incomeExpenseChanges.meta('entry', companyId);
  return {
    create: useMutation({ mutationFn: (values: EntryFormValues) => incomeExpensesApi.create(entryCreateBody(companyId, values)), meta }),
    update: useMutation({
      mutationFn: ({ row, values, changed }: { row: IncomeExpenseEntry; values: EntryFormValues; changed: ReadonlySet<string> }) =>
        incomeExpensesApi.update(entryUpdateBody(companyId, row, values, changed)),
      meta,
    }),
    remove: useMutation({ mutationFn: (row: IncomeExpenseEntry) => incomeExpensesApi.remove(companyId, row.id), meta }),
  };
}
