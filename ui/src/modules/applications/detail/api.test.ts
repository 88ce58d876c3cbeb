import { changeEffectsOn } from '@/lib/query/testing';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { startTestService } from '@/auth/institution/test-service';
import { detailApi, detailChanges, detailKeys } from './api';

let service: Awaited<ReturnType<typeof startTestService>>;
const seen = () => service.seen.map(({ method, path, query, body }) => ({ method, path, query, body: body && !body.startsWith('--') ? JSON.parse(body) : undefined }));

beforeAll(async () => {
  service = await startTestService(({ path }) => ({
    body: path.endsWith('/participation-days/list') ? [{ days: [1, 3] }, { days: [7] }] : path.endsWith('/debt/inquiry') ? { results: { total_amount_paid: 50 } } : [],
  }));
});
afterAll(() => service.stop());
afterEach(() => void (service.seen.length = 0));

describe('detail API', () => {
  it.each([
    ['note create', () => detailApi.createNote(4, { note: 'x', student_id: 7 }), '/v1/registration/notes/create', { note: 'x', student_id: 7, company_id: 4 }],
    ['days', () => detailApi.saveDays(4, 7, [1, 2]), '/v1/registration/participation-days/create', { days: [1, 2], student_id: 7, company_id: 4 }],
    ['folder', () => detailApi.createFolder(4, { folder_name: 'A', student_id: 7, directory: 'B' }), '/v1/file-manager/create', { folder_name: 'A', student_id: 7, directory: 'B', company_id: 4 }],
    ['debt summary: the company as payment_id', () => detailApi.debtSummary(4, 7), '/v1/payments/debt/inquiry', { registration_id: 7, payment_id: 4 }],
    ['branch change: the company is the session\'s', () => detailApi.changeBranch(4, { student_id: 7, branch_id: 2, class: 3, branch: 5, period: 6 }), '/v1/branches/change/update', { student_id: 7, branch_id: 2, class: 3, branch: 5, period: 6, company_id: 4 }],
  ])('%s', async (_name, call, path, body) => {
    await call();
    expect(seen()).toEqual([{ method: 'POST', path, query: {}, body }]);
  });

  it('reads the first row\'s days, the summary\'s results, and sends paging only when given', async () => {
    expect(await detailApi.days(4, 7)).toEqual([1, 3]);
    expect(await detailApi.debtSummary(4, 7)).toEqual({ total_amount_paid: 50 });
    await detailApi.packages(4, 7, undefined);
    await detailApi.packages(4, 7, { page: 2, limit: 20 });
    const packages = seen().filter((call) => call.path === '/v1/registration/packages/list').map((call) => call.query);
    expect(packages).toEqual([{ company_id: '4', student_id: '7' }, { company_id: '4', student_id: '7', page: '2', limit: '20' }]);
  });

  it('lists a branch\'s classes under both of its names', async () => {
    await detailApi.branchList('classes', 2);
    expect(seen()[0]).toMatchObject({ method: 'GET', path: '/v1/branches/class/list', query: { branch_id: '2', company_id: '2' } });
  });
});

describe('change effects', () => {
  const KEYS = {
    notes: detailKeys.notes(4, 7),
    otherNotes: detailKeys.notes(5, 7),
    packages: detailKeys.packages(4, 7, { page: 2, limit: 10 }),
    days: detailKeys.days(4, 7),
    files: detailKeys.fileList(4, { student_id: '7', directory: 'A' }),
    detail: ['registration', 'detail', 4, { studentId: '7' }],
  } as const;
  it.each([
    ['notes', ['notes'], []],
    ['packages', ['packages'], []],
    ['days', ['days'], []],
    ['files', ['files'], []],
    ['branchChange', [], ['days', 'detail', 'notes', 'otherNotes', 'packages']],
  ] as const)('%s', async (change, refetched, staleOnly) => {
    expect(await changeEffectsOn(KEYS, { meta: detailChanges.meta(change, 4) })).toEqual({ refetched, staleOnly });
  });
});
