// Run: cd ui && npx vitest bench --run src/lib/export/export.bench.ts
// 50 000 payment rows of 8 columns; the baseline writes the same values with the writer's defaults, no styles.
import ExcelJS from 'exceljs';
import { bench, describe } from 'vitest';
import { writeWorkbook } from './workbook';
import type { XlsxSheetSpec } from './xlsx-sheet';

const ROWS = 50_000;
const rows = Array.from({ length: ROWS }, (_, i) => ({
  id: i + 1,
  name: `Öğrenci ${i}`,
  phone: `(555) ${String(i % 1000).padStart(3, '0')}-${String(i % 10000).padStart(4, '0')}`,
  amount: (i * 37.5) % 10_000,
  paid: i % 3 === 0,
  due: new Date(2024, i % 12, (i % 28) + 1),
  paidAt: new Date(2024, i % 12, (i % 28) + 1, 9 + (i % 8), 30),
  note: i % 5 === 0 ? 'Taksit gecikti' : '',
}));
const keys = Object.keys(rows[0]!) as (keyof (typeof rows)[number])[];
const sheet: XlsxSheetSpec<(typeof rows)[number]> = {
  name: 'Ödemeler',
  columns: keys.map((key) => ({ header: key, key, align: key === 'amount' ? 'right' : 'left' })),
  rows,
  bands: [[{ text: 'Ödeme Listesi', span: keys.length }]],
  summaryRows: [{ name: 'Toplam', amount: 1 }],
};

const options = { iterations: 3, time: 0, warmupIterations: 1, warmupTime: 0 };

describe(`export of ${ROWS} rows`, () => {
  bench('exportXlsx workbook (styled)', async () => {
    await writeWorkbook(ExcelJS, [sheet as never]);
  }, options);

  bench('baseline: same values, no styles', async () => {
    const workbook = new ExcelJS.Workbook();
    const ws = workbook.addWorksheet('Ödemeler');
    ws.addRow(keys);
    for (const row of rows) ws.addRow(keys.map((k) => row[k]));
    await workbook.xlsx.writeBuffer();
  }, options);
});
