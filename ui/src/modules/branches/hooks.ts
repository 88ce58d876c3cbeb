import { useMutation, useQuery } from '@tanstack/react-query';
import { refreshSessionUser } from '@/auth/refresh-session-user';
import { useInstitution } from '@/auth/institution';
import { branchChanges, branchesApi, branchKeys, type Branch, type BranchFields } from './api';

export function useBranches() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: branchKeys.list(companyId), queryFn: () => branchesApi.list(companyId) });
}

/** Create, update and delete; each marks every branch key stale once it succeeded. */
export function useBranchChanges() {
  const { companyId } = useInstitution();
  // The branch switcher lists the session user's branches, so that record is read again too.
  const onSuccess = () => void refreshSessionUser().catch(() => {});
  const create = useMutation({
    mutationFn: (fields: BranchFields) => branchesApi.create(companyId, fields),
    meta: branchChanges.meta('create', companyId),
    onSuccess,
  });
  const update = useMutation({
    mutationFn: ({ original, fields }: { original: Branch; fields: BranchFields }) => branchesApi.update(companyId, original, fields),
    meta: branchChanges.meta('update', companyId),
    onSuccess,
  });
  const remove = useMutation({
    mutationFn: (branch: Branch) => branchesApi.remove(companyId, branch.id),
    meta: branchChanges.meta('remove', companyId),
    onSuccess,
  });
  return { create, update, remove };
}
