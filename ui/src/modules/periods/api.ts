import { getList, post } from '@/lib/api';
import type { InstitutionContext } from '@/auth/institution';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

export interface Period {
  id: number | string;
  name: string;
  is_active: boolean;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export type PeriodFields = Pick<Period, 'name' | 'is_active'>;

// A type alias, so that it passes as list-parameter values.
export type PeriodListParams = { page: number; limit: number };

/** The period lookups of period selects live with the shared lookups under the same `periods` domain. */
export const periodKeys = {
  all: ['periods'] as const,
  list: (companyId: CompanyId, params: PeriodListParams) => domainKey('periods', 'list', companyId, params),
};

/** Every period key, the shared period lookups included. */
const everyPeriodKey = { refetch: [periodKeys.all] };
export const periodChanges = defineChanges({ create: everyPeriodKey, update: everyPeriodKey });

export const periodsApi = {
  /** The management screen: the service answers the whole list, the screen pages it. */
  list: ({ companyId, userId }: InstitutionContext, params: PeriodListParams, signal?: AbortSignal) =>
    getList<Period>('/periods/list', { company_id: companyId, user_id: userId, ...params }, signal),
  create: ({ companyId, userId }: InstitutionContext, fields: PeriodFields) =>
    post('/periods/create', { ...fields, company_id: companyId, user_id: userId }),
  /** The loaded record goes back whole with the two edited fields replaced. */
  update: ({ companyId, userId }: InstitutionContext, original: Period, fields: PeriodFields) =>
    post('/periods/update', { ...original, ...fields, company_id: companyId, user_id: userId }),
};
