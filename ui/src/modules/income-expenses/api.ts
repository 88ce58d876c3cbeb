// Income/expense types and entries: requests, query keys and what each change makes stale.
import { apiClient, getList, post, type Id } from '@/lib/api';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import type { IncomeExpenseType } from './forms';

export interface EntryListParams extends Record<string, unknown> {
  page: number;
  limit: number;
  sortBy: '' | 'asc' | 'desc';
  type_id: string | null;
  start_date: string | null;
  end_date: string | null;
}

export const incomeExpenseKeys = {
  all: ['incomeExpenses'] as const,
  lists: ['incomeExpenses', 'list'] as const,
  types: (companyId: CompanyId) => domainKey('incomeExpenses', 'types', companyId),
};

export const incomeExpenseChanges = defineChanges({
  type: { refetch: [incomeExpenseKeys.all] },
  entry: { refetch: [incomeExpenseKeys.lists, ['banks'], ['cashes']] },
});

export const incomeExpensesApi = {
  types: (companyId: CompanyId, signal?: AbortSignal) => getList<IncomeExpenseType>('/incomeExpenses/type/list', { company_id: companyId }, signal),
  createType: (body: object) => post('/incomeExpenses/type/create', body),
  updateType: (body: object) => post('/incomeExpenses/type/update', body),
  removeType: (companyId: CompanyId, id: Id) => post('/incomeExpenses/type/delete', { id, company_id: companyId }),
  list: async (companyId: CompanyId, params: EntryListParams, signal?: AbortSignal) =>
    (await apiClient.get<unknown>('/incomeExpenses/list', { params: { ...params, company_id: companyId }, signal })).data,
  create: (body: object) => post('/incomeExpenses/create', body),
  update: (body: object) => post('/incomeExpenses/update', body),
  remove: (companyId: CompanyId, id: Id) => post('/incomeExpenses/delete', { id, company_id: companyId }),
};
