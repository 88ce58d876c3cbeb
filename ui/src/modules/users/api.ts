import { apiClient, getList, post, type Id } from '@/lib/api';
import { toPagedResult, type PagedResult, type SortOrder } from '@/lib/list';
import { compactParams, defineChanges, domainKey, type CompanyId } from '@/lib/query';

/** A panel user as listed; fields the form does not edit go back unchanged on update. */
export interface UserRow {
  id: Id;
  name: string;
  surname: string;
  email: string;
  authorization: { id: Id; group_name: string; [field: string]: unknown } | null;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface Role {
  id: Id;
  group_name: string;
  user_permissions_management_ids: unknown[];
  permissions: string[];
}

export interface PermissionEntry {
  id: number;
  key: string;
  permission_name: string;
  is_view: boolean;
}

export interface PermissionGroup {
  group: string;
  permissions: PermissionEntry[];
}

export type UserListParams = {
  page: number;
  limit: number;
  sortBy: SortOrder;
  authorization_id?: Id | null;
  email?: string | null;
};

/** The five fields the user form sends, `changepassword` only when the rule for it says so. */
export interface UserFields {
  name: string;
  surname: string;
  email: string;
  authorization: Id;
  password: string;
  changepassword?: string;
}

export interface RoleFields {
  group_name: string;
  user_permissions_management_ids: number[];
}

export const userKeys = {
  lists: ['company', 'users-list'] as const,
  list: (companyId: CompanyId, params: UserListParams) => domainKey('company', 'users-list', companyId, compactParams(params)),
};

export const roleKeys = {
  lists: ['roles', 'list'] as const,
  list: (companyId: CompanyId) => domainKey('roles', 'list', companyId),
  catalogue: (companyId: CompanyId) => domainKey('roles', 'all-keys-list', companyId),
};

// User rows show their role's name, so a role change marks them too.
export const userChanges = defineChanges({
  user: { refetch: [userKeys.lists] },
  role: { refetch: [roleKeys.lists], stale: [userKeys.lists] },
});

export const usersApi = {
  list: async (companyId: CompanyId, params: UserListParams, signal?: AbortSignal): Promise<PagedResult<UserRow>> =>
    toPagedResult<UserRow>((await apiClient.get<unknown>('/company/users/list', { params: { ...compactParams(params), id: companyId }, signal })).data),
  create: (companyId: CompanyId, fields: UserFields) => post('/company/users/create', { ...fields, company_id: companyId }),
  /** The loaded row goes back whole with the form's fields in place. */
  update: (companyId: CompanyId, original: UserRow, fields: UserFields) => {
    const body: Record<string, unknown> = { ...original, ...fields, company_id: companyId };
    if (!('changepassword' in fields)) delete body.changepassword;
    return post('/company/users/update', body);
  },
  remove: (companyId: CompanyId, id: Id) => post('/company/users/delete', { id, company_id: companyId }),
  roles: (companyId: CompanyId, signal?: AbortSignal) => getList<Role>('/roles/list', { company_id: companyId }, signal),
  catalogue: (companyId: CompanyId, signal?: AbortSignal) => getList<PermissionGroup>('/roles/all-keys-list', { id: companyId }, signal),
  createRole: (companyId: CompanyId, fields: RoleFields) => post('/roles/create', { ...fields, company_id: companyId }),
  updateRole: (companyId: CompanyId, id: Id, fields: RoleFields) => post('/roles/update', { id, ...fields, company_id: companyId }),
  removeRole: (companyId: CompanyId, id: Id) => post('/roles/delete', { id, company_id: companyId }),
};
