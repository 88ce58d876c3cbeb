import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/lib/institution';
import { branchesApi, branchKeys, type Branch, type BranchFields } from './api';

export function useBranches() {
  const { companyId } = useInstitution();
  return useQuery({ queryKey: branchKeys.list(companyId), queryFn: () => branchesApi.list(companyId) });
}

/** Create, update and delete; each marks every branch key stale once it succeeded. */
export function useBranchChanges() {
  const { companyId } = useInstitution();
  const meta = { invalidates: [branchKeys.all] };
  const create = useMutation({ mutationFn: (fields: BranchFields) => branchesApi.create(companyId, fields), meta });
  const update = useMutation({
    mutationFn: ({ original, fields }: { original: Branch; fields: BranchFields }) => branchesApi.update(companyId, original, fields),
    meta,
  });
  const remove = useMutation({ mutationFn: (branch: Branch) => branchesApi.remove(companyId, branch.id), meta });
  return { create, update, remove };
}
