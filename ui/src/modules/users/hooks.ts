import { keepPreviousData, useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import { useListParams } from '@/lib/list';
import { roleKeys, userChanges, userKeys, usersApi, type Role, type RoleFields, type UserFields, type UserListParams, type UserRow } from './api';

export const USER_LIST_DEFAULTS: UserListParams = { page: 1, limit: 10, sortBy: '', authorization_id: null, email: null };

export function useUserList() {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: USER_LIST_DEFAULTS });
  const applied = list.applied ?? USER_LIST_DEFAULTS;
  const query = useQuery({
    queryKey: userKeys.list(companyId, applied),
    queryFn: ({ signal }) => usersApi.list(companyId, applied, signal),
    placeholderData: keepPreviousData,
    enabled: list.applied !== undefined,
  });
  return { list, query };
}

/** Read by the page of either screen and handed down, so one visit reads them once. */
export function useRoles() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: roleKeys.list(companyId), queryFn: ({ signal }) => usersApi.roles(companyId, signal), placeholderData: keepPreviousData });
}

export function useCatalogue() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: roleKeys.catalogue(companyId), queryFn: ({ signal }) => usersApi.catalogue(companyId, signal) });
}

export function useUserChanges() {
  const { companyId } = useInstitution();
  const meta = userChanges.meta('user', companyId);
  return {
    create: useMutation({ mutationFn: (fields: UserFields) => usersApi.create(companyId, fields), meta }),
    update: useMutation({ mutationFn: ({ row, fields }: { row: UserRow; fields: UserFields }) => usersApi.update(companyId, row, fields), meta }),
    remove: useMutation({ mutationFn: (row: UserRow) => usersApi.remove(companyId, row.id), meta }),
  };
}

/** Saving a role leaves the session user as it is: his keys change when it is read again. */
export function useRoleChanges() {
  const { companyId } = useInstitution();
  const meta = userChanges.meta('role', companyId);
  return {
    create: useMutation({ mutationFn: (fields: RoleFields) => usersApi.createRole(companyId, fields), meta }),
    update: useMutation({ mutationFn: ({ role, fields }: { role: Role; fields: RoleFields }) => usersApi.updateRole(companyId, role.id, fields), meta }),
    remove: useMutation({ mutationFn: (role: Role) => usersApi.removeRole(companyId, role.id), meta }),
  };
}
