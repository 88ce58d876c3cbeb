import { changeEffectsOn } from '@/lib/query/testing';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { lessonKeys, lessonsApi, structureChanges, type ClassBranch, type StructureDomain } from './api';

let service: Awaited<ReturnType<typeof startTestService>>;
const posted = () => service.seen.map(({ method, path, body }) => ({ method, path, body: body ? JSON.parse(body) : undefined }));

beforeAll(async () => {
  service = await startTestService(() => ({ body: [] }));
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

const branch: ClassBranch = {
  id: 12, name: '9-A', classes_id: 3, class: { id: 3, name: '9. Sınıf' }, created_at: '2026-09-01 08:00:00', updated_at: '2026-09-01 08:00:00',
};

describe('lessons API', () => {
  it.each([
    ['class create: the company in classes_id, no company_id', () => lessonsApi.classes.create(4, { name: '9. Sınıf' }), '/v1/classes/create', { classes_id: 4, name: '9. Sınıf' }],
    ['class update: the record as loaded', () => lessonsApi.classes.update(4, { id: 3, name: '9', created_at: 'x' }, { name: '9. Sınıf' }), '/v1/classes/update', { id: 3, name: '9. Sınıf', created_at: 'x', classes_id: 4 }],
    ['class delete', () => lessonsApi.classes.remove(4, 3), '/v1/classes/delete', { id: 3, classes_id: 4 }],
    ['branch create: the company in classes_branch_id', () => lessonsApi.branches.create(4, { classes_id: 3, name: '9-A' }), '/v1/classesBranch/create', { classes_branch_id: 4, classes_id: 3, name: '9-A' }],
    ['branch update: the whole record with the new class and name', () => lessonsApi.branches.update(4, branch, { classes_id: 5, name: '10-A' }), '/v1/classesBranch/update', { ...branch, classes_id: 5, name: '10-A', classes_branch_id: 4 }],
    ['branch delete', () => lessonsApi.branches.remove(4, 12), '/v1/classesBranch/delete', { id: 12, classes_branch_id: 4 }],
    ['lesson create', () => lessonsApi.lessons.create(4, { shortcode: 'MAT', name: 'Matematik' }), '/v1/lessons-management/create', { name: 'Matematik', shortcode: 'MAT', company_id: 4 }],
    ['lesson update', () => lessonsApi.lessons.update(4, { id: 8, shortcode: 'M', name: 'Mat', extra: 1 }, { shortcode: 'MAT', name: 'Matematik' }), '/v1/lessons-management/update', { id: 8, shortcode: 'MAT', name: 'Matematik', extra: 1, company_id: 4 }],
    ['lesson delete', () => lessonsApi.lessons.remove(4, 8), '/v1/lessons-management/delete', { id: 8, company_id: 4 }],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(posted()).toEqual([{ method: 'POST', path, body }]);
  });

  it.each([
    [() => lessonsApi.classes.list(4), '/v1/classes/list'],
    [() => lessonsApi.branches.list(4), '/v1/classesBranch/list'],
    [() => lessonsApi.lessons.list(4), '/v1/lessons-management/list'],
  ])('lists send the company id (%#)', async (call, path) => {
    expect(await call()).toEqual([]);
    expect(service.seen.map(({ path: p, query }) => ({ p, query }))).toEqual([{ p: path, query: { company_id: '4' } }]);
  });
});

describe('change effects', () => {
  const KEYS = {
    classList: lessonKeys.classList(4, { limit: 10, sortBy: '' }),
    classLookup: ['classes', 'lookup', 4],
    branchList: lessonKeys.branchList(4, { limit: 10, sortBy: '' }),
    branchLookup: ['classesBranch', 'lookup', 4],
    timetableList: ['timetable', 'list', 4, { page: 1, limit: 10 }],
    timetable: ['timetable', 'schedule', 4],
    lessonList: lessonKeys.lessonList(4),
    lessonLookup: ['lessonsManagement', 'lookup', 4],
    homeworkLessons: ['homeworks', 'lookup', 4],
  } as const;
  const after = (domain: StructureDomain) => changeEffectsOn(KEYS, { meta: structureChanges.meta(domain, 4) });

  it('a class change reads the class lists and lookup again, and only marks the branch and timetable document lists', async () => {
    expect(await after('classes')).toEqual({ refetched: ['classList', 'classLookup'], staleOnly: ['branchList', 'timetableList'] });
  });

  it('a branch change reads the branch lists again and only marks the timetable document lists', async () => {
    expect(await after('classesBranch')).toEqual({ refetched: ['branchList', 'branchLookup'], staleOnly: ['timetableList'] });
  });

  it('a lesson change reads the lesson lists again and only marks the homework lesson lookup', async () => {
    expect(await after('lessonsManagement')).toEqual({ refetched: ['lessonList', 'lessonLookup'], staleOnly: ['homeworkLessons'] });
  });
});
