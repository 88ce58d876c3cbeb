// Run: cd ui && npx vitest bench --run src/modules/finance/follow-up.bench.ts
// The overdue export of 5 000 rows (fetched from a loopback server, written as the styled sheet) against the
// same fetch alone; the summary line gives the ratio.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import ExcelJS from 'exceljs';
import { afterAll, beforeAll, bench, describe } from 'vitest';
import { writeWorkbook } from '@/lib/export/workbook';
import { toPagedResult } from '@/lib/list';
import type { OverdueRow } from './follow-up';
import { overdueSheet } from './follow-up-export';

const ROWS = 5_000;
const body = JSON.stringify({
  results: Array.from({ length: ROWS }, (_, i) => ({
    registration_id: i + 1, name_lastname: `Borçlu Öğrenci ${i}`, parent_phone: '5421234567', lastpaymentdate: '05.10.2025',
    firtinstallmentno: String(1 + (i % 3)), paidamount: i % 2 ? '0' : '4500', balance: 4500 * (1 + (i % 9)), day_difference: 30 + (i % 400),
    notification_token: i % 4 === 0 ? `push-${i}` : null,
  })),
  page: 1, limit: 100000, totalPages: 1, totalResults: ROWS, stats: { total_balance: 1, avg_delay: 1, never_paid_count: 1 },
});

let server: Server;
let url = '';
beforeAll(async () => {
  server = createServer((_req, res) => res.writeHead(200, { 'content-type': 'application/json' }).end(body));
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/payments/debt/list`;
});
afterAll(() => new Promise<void>((done) => server.close(() => done())));

const fetchRows = async () => toPagedResult<OverdueRow>(await (await fetch(url)).json()).results;
const options = { iterations: 5, time: 0, warmupIterations: 1, warmupTime: 0 };

describe(`overdue export of ${ROWS} rows`, () => {
  bench('fetch and export', async () => {
    await writeWorkbook(ExcelJS, [overdueSheet(await fetchRows()) as never]);
  }, options);

  bench('baseline: fetch alone', async () => {
    await fetchRows();
  }, options);
});
