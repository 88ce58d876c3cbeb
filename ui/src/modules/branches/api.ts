import { getList, post } from '@/lib/api';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';

/** A branch as the branches screen lists and edits it; the service sends further company fields along. */
export interface Branch {
  id: number | string;
  company_name: string;
  contact_name: string;
  contact_surname: string;
  contact_phone: string;
  created_at?: string;
  [field: string]: unknown;
}

/** The four fields the branch form edits. */
export type BranchFields = Pick<Branch, 'company_name' | 'contact_name' | 'contact_surname' | 'contact_phone'>;

export const branchKeys = {
  all: ['branches'] as const,
  list: (companyId: CompanyId) => domainKey('branches', 'list', companyId),
};

const everyBranchKey = { refetch: [branchKeys.all] };
export const branchChanges = defineChanges({ create: everyBranchKey, update: everyBranchKey, remove: everyBranchKey });

export const branchesApi = {
  list: (companyId: CompanyId) => getList<Branch>('/branches/list', { company_id: companyId }),
  create: (companyId: CompanyId, fields: BranchFields) => post('/branches/create', { ...fields, company_id: companyId }),
  /** The loaded record goes back whole, so fields the form does not show are kept. */
  update: (companyId: CompanyId, original: Branch, fields: BranchFields) =>
    post('/branches/update', { ...original, ...fields, company_id: companyId }),
  remove: (companyId: CompanyId, id: Branch['id']) => post('/branches/delete', { id, company_id: companyId }),
};
