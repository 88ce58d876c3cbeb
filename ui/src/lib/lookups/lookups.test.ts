import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { toast } from 'sonner';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { createQueryClient } from '@/lib/query/client';
import { LOOKUPS, lookupQuery, type LookupName } from './lookups';

let server: Server;
const seen: string[] = [];
let status = 200;
let body: unknown = [{ id: 1 }];

beforeAll(async () => {
  server = createServer((request, response) => {
    seen.push(request.url ?? '');
    response.writeHead(status, { 'content-type': 'application/json' });
    response.end(JSON.stringify(body));
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  overrideRuntimeConfigForTests({ API_URL: `${origin}/v1`, OMR_API_URL: `${origin}/omr/v1`, OMR_SOCKET_URL: origin });
});
afterAll(() => new Promise<void>((done) => server.close(() => done())));
afterEach(() => {
  seen.length = 0;
  [status, body] = [200, [{ id: 1 }]];
  toast.dismiss();
});

const c = 7;
const table: [LookupName, unknown, unknown[], string][] = [
  ['classes', undefined, ['classes', 'lookup', c], '/v1/classes/list?company_id=7'],
  ['classesBranch', undefined, ['classesBranch', 'lookup', c], '/v1/classesBranch/list?company_id=7'],
  ['periods', { user_id: 3 }, ['periods', 'lookup', c, { user_id: 3 }], '/v1/periods/list?company_id=7&user_id=3'],
  ['periods', undefined, ['periods', 'lookup', c], '/v1/periods/list?company_id=7'],
  ['banks', undefined, ['banks', 'lookup', c], '/v1/banks/list?company_id=7'],
  ['banksAll', undefined, ['banks', 'lookup-all', c], '/v1/banks/all-list'],
  ['cashes', undefined, ['cashes', 'lookup', c], '/v1/cashes/list?company_id=7'],
  ['employees', undefined, ['employees', 'lookup', c, { page: 1, limit: 1000 }], '/v1/employees/list?company_id=7&page=1&limit=1000'],
  ['majors', undefined, ['majors', 'lookup', c, { page: 1, limit: 1000 }], '/v1/majors/list?company_id=7&page=1&limit=1000'],
  ['majors', { limit: 50 }, ['majors', 'lookup', c, { page: 1, limit: 50 }], '/v1/majors/list?company_id=7&page=1&limit=50'],
  ['jobs', undefined, ['jobs', 'lookup', c], '/v1/jobs/list?company_id=7'],
  ['lessonsManagement', undefined, ['lessonsManagement', 'lookup', c], '/v1/lessons-management/list?company_id=7'],
  ['homeworkLessons', undefined, ['homeworks', 'lookup', c], '/v1/homeworks/lessons'],
  ['paymentMethods', undefined, ['paymentmethod', 'lookup', c], '/v1/paymentmethod/list'],
  ['paymentInstallments', undefined, ['paymentinstallment', 'lookup', c], '/v1/paymentinstallment/list'],
  ['registrations', undefined, ['registration', 'lookup', c, { page: 1, limit: 1500 }], '/v1/registration/certain/list?id=7&page=1&limit=1500'],
  ['exams', undefined, ['exam', 'lookup', c, { page: 1, limit: 1500 }], '/v1/exam/records/list?id=7&page=1&limit=1500'],
  ['stockCategories', undefined, ['stock', 'lookup', c], '/v1/stock/categories?company_id=7'],
];

describe('lookups', () => {
  it.each(table)('%s %j is keyed and requested as the service expects', async (name, params, key, url) => {
    const query = lookupQuery(LOOKUPS[name] as never, c, params as never);
    expect(query.queryKey).toEqual(key);
    const result = await createQueryClient().fetchQuery(query);
    expect(seen).toEqual([url]);
    const paged = ['employees', 'majors', 'registrations', 'exams'].includes(name);
    expect(result).toEqual(paged ? { results: [{ id: 1 }], page: 1, limit: 1, totalResults: 1, totalPages: 1 } : [{ id: 1 }]);
  });

  it('serves a second screen from the cache for five minutes', async () => {
    const client = createQueryClient();
    await client.fetchQuery(lookupQuery(LOOKUPS.classes, c));
    await client.fetchQuery(lookupQuery(LOOKUPS.classes, c));
    await client.fetchQuery(lookupQuery(LOOKUPS.classes, 8));
    expect(seen).toHaveLength(2);
  });

  it('reads a list answered as something else as empty, and stays silent on 403', async () => {
    body = { results: [1] };
    expect(await createQueryClient().fetchQuery(lookupQuery(LOOKUPS.jobs, c))).toEqual([]);
    [status, body] = [403, { message: 'Yetkiniz yok' }];
    await expect(createQueryClient().fetchQuery(lookupQuery(LOOKUPS.jobs, c))).rejects.toMatchObject({ status: 403 });
    expect(toast.getToasts()).toHaveLength(0);
    status = 500;
    await expect(createQueryClient().fetchQuery(lookupQuery(LOOKUPS.jobs, c))).rejects.toMatchObject({ status: 500 });
    expect(toast.getToasts()).toHaveLength(1);
  });
});
