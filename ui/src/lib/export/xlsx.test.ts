import ExcelJS from 'exceljs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { platform } from '@/platform/platform';
import { exportXlsx } from './export-xlsx';
import { writeWorkbook } from './workbook';
import { XLSX_BLANK_ROW, XLSX_MIME, type XlsxSheetSpec } from './xlsx-sheet';

type Payment = { name: string; amount: unknown; paid: boolean; at: Date | null; note?: unknown };

const sheet: XlsxSheetSpec<Payment> = {
  name: 'Ödemeler: 2024/1',
  columns: [
    { header: 'Öğrenci', key: 'name' },
    { header: 'Tutar', key: 'amount', width: 14, align: 'right', numFmt: '#,##0.00' },
    { header: 'Ödendi', key: 'paid', align: 'center' },
    { header: 'Tarih', key: 'at' },
    { header: 'Not', key: 'note', value: (row, index) => (row.note === undefined ? `#${index + 1}` : row.note) },
  ],
  rows: [
    { name: 'Ali', amount: 1234.5, paid: true, at: new Date(2024, 2, 1), note: 'a\u0000b\tc' },
    { name: 'Ayşe', amount: Number.NaN, paid: false, at: new Date(2024, 2, 1, 23, 30) },
    { name: 'Can', amount: '12', paid: false, at: new Date('x'), note: 'y'.repeat(40_000) },
  ],
  bands: [[{ text: 'Ödeme Raporu', span: 9 }], [{ text: 'Dönem', span: 2 }, { text: '' }, { text: '2024', span: 1 }, { text: 'fazla' }, { text: 'düşer' }]],
  summaryRows: [XLSX_BLANK_ROW, { name: 'Toplam', amount: 1234.5 }],
};

async function readBack(data: ArrayBuffer) {
  const workbook = new ExcelJS.Workbook();
  await workbook.xlsx.load(data);
  return workbook;
}

afterEach(() => vi.restoreAllMocks());

describe('the exported workbook, read back', () => {
  it('has the bands, header, data and summary rows in order, with their merges', async () => {
    const book = await readBack(await writeWorkbook(ExcelJS, [sheet as never]));
    const ws = book.worksheets[0]!;
    expect(ws.name).toBe('Ödemeler 2024 1');
    const values = (n: number) => (ws.getRow(n).values as unknown[]).slice(1);
    expect(values(1)[0]).toBe('Ödeme Raporu');
    expect(values(2)).toEqual(['Dönem', 'Dönem', undefined, '2024', 'fazla']);
    expect(ws.model.merges.sort()).toEqual(['A1:E1', 'A2:B2']);
    expect(ws.getCell('A1').alignment).toMatchObject({ horizontal: 'center', vertical: 'middle' });
    expect(values(3)).toEqual(['Öğrenci', 'Tutar', 'Ödendi', 'Tarih', 'Not']);
    expect(values(4)).toEqual(['Ali', 1234.5, true, new Date(Date.UTC(2024, 2, 1)), 'ab\tc']);
    expect(values(5)).toEqual(['Ayşe', undefined, false, new Date(Date.UTC(2024, 2, 1, 23, 30)), '#2']);
    expect(values(6).slice(0, 4)).toEqual(['Can', '12', false, undefined]);
    expect((values(6)[4] as string).length).toBe(32_767);
    expect(values(7)).toEqual([]);
    expect(values(8)).toEqual(['Toplam', 1234.5]);
    expect(ws.rowCount).toBe(8);
  });

  it('styles every kind of row and column as laid down', async () => {
    const ws = (await readBack(await writeWorkbook(ExcelJS, [sheet as never]))).worksheets[0]!;
    const head = { font: { name: 'Arial', bold: true, size: 12, color: { argb: 'FF000000' } }, fill: { type: 'pattern', pattern: 'solid', fgColor: { argb: 'FFD9D9D9' } } };
    for (const ref of ['A1', 'C2', 'B3', 'E3', 'A8', 'E8']) expect(ws.getCell(ref)).toMatchObject(head);
    for (const n of [1, 2, 3, 8]) expect(ws.getRow(n).height).toBe(30);
    for (const n of [4, 5, 6]) expect(ws.getRow(n).height).toBe(18);
    expect(ws.getCell('A4').font).toMatchObject({ name: 'Arial', size: 11, color: { argb: 'FF000000' } });
    expect(ws.getCell('A4').font.bold).toBeFalsy();
    const solid = (ref: string) => (ws.getCell(ref).fill as { pattern?: string } | undefined)?.pattern === 'solid';
    expect([solid('A4'), solid('D5'), solid('A6'), solid('A7')]).toEqual([false, true, false, false]);
    expect(ws.getCell('D5').fill).toMatchObject({ fgColor: { argb: 'FFEAEAEA' } });
    expect(ws.getCell('A7').font).toMatchObject({ size: 11 });
    expect(ws.getRow(7).height).toBeUndefined();
    expect(ws.getCell('D4').numFmt).toBe('dd.mm.yyyy');
    expect(ws.getCell('D5').numFmt).toBe('dd.mm.yyyy hh:mm');
    expect(ws.getCell('B4').numFmt).toBe('#,##0.00');
    expect(ws.getCell('B4').alignment).toMatchObject({ horizontal: 'right', vertical: 'middle' });
    expect(ws.getCell('C5').alignment).toMatchObject({ horizontal: 'center' });
    expect(ws.getCell('A5').alignment).toMatchObject({ horizontal: 'left', vertical: 'middle' });
    expect([1, 2, 3, 4, 5].map((n) => ws.getColumn(n).width)).toEqual([24, 14, 24, 24, 24]);
  });
});

describe('exportXlsx', () => {
  it('hands the file to the platform save under its stamped name', async () => {
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    const name = await exportXlsx(
      { sheets: [sheet as never, { name: 'Ödemeler: 2024/1', columns: [{ header: 'A', key: 'a' }], rows: [{ a: 1 }] }], fileSlug: 'odemesi_bitenler' },
      new Date('2024-03-01T23:30:00Z'),
    );
    expect(name).toBe('odemesi_bitenler_01032024_233000.xlsx');
    const request = save.mock.calls[0]![0];
    expect([request.filename, request.mime]).toEqual([name, XLSX_MIME]);
    const book = await readBack(request.data as ArrayBuffer);
    expect(book.worksheets.map((ws) => ws.name)).toEqual(['Ödemeler 2024 1', 'Ödemeler 2024 1 (2)']);
  });

  it('refuses an export without sheets and passes a refused save on', async () => {
    await expect(exportXlsx({ sheets: [], fileSlug: 'x' })).rejects.toThrow('Dışa aktarılacak sayfa yok.');
    vi.spyOn(platform, 'saveFile').mockRejectedValue(new Error('Kaydetme iptal edildi'));
    await expect(exportXlsx({ sheets: [sheet as never], fileSlug: 'x', fileName: 'a.xlsx' })).rejects.toThrow('Kaydetme iptal edildi');
  });
});
