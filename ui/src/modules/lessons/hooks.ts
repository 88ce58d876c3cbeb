import { useMutation, useQuery } from '@tanstack/react-query';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { sortRows, useListParams, useListRowsQuery, type SortOrder } from '@/lib/list';
import type { CompanyId } from '@/lib/query';
import {
  lessonKeys, lessonsApi, type ClassBranchFields, type ClassBranch, type ClassFields, type Lesson,
  type LessonFields, type SchoolClass, type StructureDomain, type StructureListParams, structureChanges,
} from './api';

const LIST_DEFAULTS = { page: 1, limit: 10, sortBy: '' as SortOrder };

/** The class and branch screens' list state (paged on the screen), and the part of it their keys carry. */
export function useStructureList() {
  const list = useListParams({ defaults: LIST_DEFAULTS });
  const params: StructureListParams | undefined = list.applied && { limit: list.applied.limit, sortBy: list.applied.sortBy };
  return { list, params };
}

// Keyed like lessonKeys.classList / branchList: the service answers the whole list, sorted here.
export function useClasses(params: StructureListParams | undefined) {
  const { companyId } = useInstitution();
  return useListRowsQuery<SchoolClass, StructureListParams>({
    domain: 'classes',
    companyId,
    params,
    fetch: async ({ sortBy }, signal) => sortRows(await lessonsApi.classes.list(companyId, signal), sortBy),
  });
}

export function useClassBranches(params: StructureListParams | undefined) {
  const { companyId } = useInstitution();
  return useListRowsQuery<ClassBranch, StructureListParams>({
    domain: 'classesBranch',
    companyId,
    params,
    fetch: async ({ sortBy }, signal) => sortRows(await lessonsApi.branches.list(companyId, signal), sortBy),
  });
}

export function useLessons() {
  const { companyId } = useInstitution();
  return useQuery({
    queryKey: lessonKeys.lessonList(companyId),
    queryFn: ({ signal }) => lessonsApi.lessons.list(companyId, signal),
  });
}

interface Crud<T, F> {
  create: (companyId: CompanyId, fields: F) => Promise<void>;
  update: (companyId: CompanyId, original: T, fields: F) => Promise<void>;
  remove: (companyId: CompanyId, id: Id) => Promise<void>;
}

/** Create, update and delete of one of the three lists; each succeeds once its effects are applied. */
function useChanges<T extends { id: Id }, F>(domain: StructureDomain, api: Crud<T, F>) {
  const { companyId } = useInstitution();
  const meta = structureChanges.meta(domain, companyId);
  const create = useMutation({ mutationFn: (fields: F) => api.create(companyId, fields), meta });
  const update = useMutation({
    mutationFn: ({ original, fields }: { original: T; fields: F }) => api.update(companyId, original, fields),
    meta,
  });
  const remove = useMutation({ mutationFn: (record: T) => api.remove(companyId, record.id), meta });
  return { create, update, remove };
}

export const useClassChanges = () => useChanges<SchoolClass, ClassFields>('classes', lessonsApi.classes);
export const useClassBranchChanges = () => useChanges<ClassBranch, ClassBranchFields>('classesBranch', lessonsApi.branches);
export const useLessonChanges = () => useChanges<Lesson, LessonFields>('lessonsManagement', lessonsApi.lessons);
