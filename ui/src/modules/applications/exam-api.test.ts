import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { LOOKUPS, lookupQuery } from '@/lib/lookups';
import { listKey } from '@/lib/query/domains';
import { changeEffectsOn } from '@/lib/query/testing';
import { examApi, examChanges, examKeys, type ExamChange } from './exam-api';

let service: Awaited<ReturnType<typeof startTestService>>;
const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body ? JSON.parse(body) : undefined }));

beforeAll(async () => {
  service = await startTestService(() => ({ body: {} }));
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

describe('exam API', () => {
  it.each([
    ['record create', () => examApi.createRecord(4, { name_lastname: 'A', company_id: 99 }), '/v1/exam/records/create', { name_lastname: 'A', company_id: 4 }],
    ['record update', () => examApi.updateRecord(4, { id: 2 }), '/v1/exam/records/update', { id: 2, company_id: 4 }],
    ['record delete', () => examApi.removeRecord(4, 2), '/v1/exam/records/delete', { id: 2, company_id: 4 }],
    ['application delete: the company as exam_application_id', () => examApi.removeApplication(4, 2), '/v1/exam/delete', { id: 2, exam_application_id: 4 }],
    ['sitting create: the company as exam_session_id', () => examApi.createSitting(4, { name: 'O' }), '/v1/examsessions/create', { name: 'O', exam_session_id: 4 }],
    ['sitting update', () => examApi.updateSitting(4, { id: 3, exam_session_id: 99 }), '/v1/examsessions/update', { id: 3, exam_session_id: 4 }],
    ['sitting delete', () => examApi.removeSitting(4, 3), '/v1/examsessions/delete', { id: 3, exam_session_id: 4 }],
    ['other delete', () => examApi.removeOther(4, 5), '/v1/other/delete', { id: 5, company_id: 4 }],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(seen()).toEqual([{ method: 'POST', path, query: {}, body }]);
  });

  it.each([
    [() => examApi.records(4, { page: 2, limit: 10, name: ' Ali ' }), '/v1/exam/records/list', { page: '2', limit: '10', name: 'Ali', id: '4' }],
    [() => examApi.applications(4, { page: 1, limit: 10, name: '', classes_id: 9 }), '/v1/exam/list', { page: '1', limit: '10', name: '', classes_id: '9', id: '4' }],
    [() => examApi.sittings(4, { page: 1, limit: 10, name: '', sortBy: 'desc', exam_at: '2026-03-01' }), '/v1/examsessions/list', { page: '1', limit: '10', name: '', sortBy: 'desc', exam_at: '2026-03-01', id: '4' }],
    [() => examApi.others(4, { page: 1, limit: 10, name: 'x', classes_id: '' }), '/v1/other/list', { page: '1', limit: '10', name: 'x', id: '4' }],
  ])('list %#: filters trimmed, the company as id', async (call, path, query) => {
    await call();
    expect(seen()).toEqual([{ method: 'GET', path, query: expect.objectContaining(query), body: undefined }]);
  });
});

describe('exam change effects', () => {
  const KEYS = {
    records: examKeys.records(4, { page: 1, limit: 10, name: '' }),
    examLookup: lookupQuery(LOOKUPS.exams, 4).queryKey,
    applications: listKey('exam', 4, { page: 1 }),
    sittings: listKey('examsessions', 4, { page: 1 }),
    others: listKey('other', 4, { page: 1 }),
    registrations: listKey('registration', 4, { page: 1 }),
  } as const;

  it.each([
    ['record', ['applications', 'examLookup', 'records']],
    ['application', ['applications']],
    ['sitting', ['sittings']],
    ['other', ['others']],
  ] as const)('%s', async (change: ExamChange, refetched) => {
    expect(await changeEffectsOn(KEYS, { meta: examChanges.meta(change, 4) })).toEqual({ refetched, staleOnly: [] });
  });
});
