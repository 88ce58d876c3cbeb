// Classes, class branches and lessons: their requests, query keys and what each change makes stale.
import { getList, post, type Id } from '@/lib/api';
import type { SortOrder } from '@/lib/list';
import { defineChanges, domainKey, type CompanyId } from '@/lib/query';
import { timetableKeys } from './timetable/api';

export interface SchoolClass {
  id: Id;
  name: string;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface ClassBranch {
  id: Id;
  name: string;
  classes_id: Id;
  class?: { id: Id; name: string } | null;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export interface Lesson {
  id: Id;
  shortcode: string;
  name: string;
  created_at?: string;
  updated_at?: string;
  [field: string]: unknown;
}

export type ClassFields = Pick<SchoolClass, 'name'>;
export type ClassBranchFields = Pick<ClassBranch, 'classes_id' | 'name'>;
export type LessonFields = Pick<Lesson, 'shortcode' | 'name'>;

/** What the class and branch lists are keyed by; the service answers the whole list either way. */
export type StructureListParams = { limit: number; sortBy: SortOrder };

export const lessonKeys = {
  classes: ['classes'] as const,
  classList: (companyId: CompanyId, params: StructureListParams) => domainKey('classes', 'list', companyId, params),
  branches: ['classesBranch'] as const,
  branchLists: ['classesBranch', 'list'] as const,
  branchList: (companyId: CompanyId, params: StructureListParams) => domainKey('classesBranch', 'list', companyId, params),
  lessons: ['lessonsManagement'] as const,
  lessonList: (companyId: CompanyId) => domainKey('lessonsManagement', 'list', companyId),
  homeworkLessons: ['homeworks', 'lookup'] as const,
};

/** A change of one list reads that domain again (its lists and shared lookups) and marks what shows its names. */
export const structureChanges = defineChanges({
  // Branch rows carry their class's name, and the timetable document lists name classes and branches.
  classes: { refetch: [lessonKeys.classes], stale: [lessonKeys.branchLists, timetableKeys.lists] },
  classesBranch: { refetch: [lessonKeys.branches], stale: [timetableKeys.lists] },
  lessonsManagement: { refetch: [lessonKeys.lessons], stale: [lessonKeys.homeworkLessons] },
});

export type StructureDomain = Parameters<typeof structureChanges.effect>[0];


// The service takes the company id in `classes_id` for class requests and in `classes_branch_id` for branch
// requests; there these fields name no class or branch.
export const lessonsApi = {
  classes: {
    list: (companyId: CompanyId, signal?: AbortSignal) => getList<SchoolClass>('/classes/list', { company_id: companyId }, signal),
    create: (companyId: CompanyId, { name }: ClassFields) => post('/classes/create', { classes_id: companyId, name }),
    update: (companyId: CompanyId, original: SchoolClass, { name }: ClassFields) =>
      post('/classes/update', { ...original, name, classes_id: companyId }),
    remove: (companyId: CompanyId, id: Id) => post('/classes/delete', { id, classes_id: companyId }),
  },
  branches: {
    list: (companyId: CompanyId, signal?: AbortSignal) => getList<ClassBranch>('/classesBranch/list', { company_id: companyId }, signal),
    create: (companyId: CompanyId, { classes_id, name }: ClassBranchFields) =>
      post('/classesBranch/create', { classes_branch_id: companyId, classes_id, name }),
    update: (companyId: CompanyId, original: ClassBranch, { classes_id, name }: ClassBranchFields) =>
      post('/classesBranch/update', { ...original, classes_id, name, classes_branch_id: companyId }),
    remove: (companyId: CompanyId, id: Id) => post('/classesBranch/delete', { id, classes_branch_id: companyId }),
  },
  lessons: {
    list: (companyId: CompanyId, signal?: AbortSignal) => getList<Lesson>('/lessons-management/list', { company_id: companyId }, signal),
    create: (companyId: CompanyId, { name, shortcode }: LessonFields) =>
      post('/lessons-management/create', { name, shortcode, company_id: companyId }),
    update: (companyId: CompanyId, original: Lesson, { name, shortcode }: LessonFields) =>
      post('/lessons-management/update', { ...original, name, shortcode, company_id: companyId }),
    remove: (companyId: CompanyId, id: Id) => post('/lessons-management/delete', { id, company_id: companyId }),
  },
};
