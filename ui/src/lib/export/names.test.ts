import { describe, expect, it } from 'vitest';
import { fileNameFromContentDisposition } from './content-disposition';
import { cleanSheetName, exportFileName, timestampedName, uniqueSheetNames } from './names';

describe('sheet names', () => {
  it.each([
    ['Rapor: 2024/1', 'Rapor 2024 1'],
    ["  'Ödemeler'  ", 'Ödemeler'],
    ['a\\b?c*d[e]f', 'a b c d e f'],
    ['Tab\tve\nsatır', 'Tab ve satır'],
    ['', 'Sayfa1'],
    ["'/:'", 'Sayfa1'],
    ['Öğrenci Ödeme Planları ve Taksitleri Listesi', 'Öğrenci Ödeme Planları ve Taksi'],
  ])('%j becomes %j', (name, cleaned) => {
    expect(cleanSheetName(name)).toBe(cleaned);
  });

  it('keeps names distinct within one workbook', () => {
    expect(uniqueSheetNames(['Liste', 'liste', 'Liste', 'x'.repeat(40), 'x'.repeat(35)])).toEqual([
      'Liste', 'liste (2)', 'Liste (3)', 'x'.repeat(31), `${'x'.repeat(27)} (2)`,
    ]);
  });
});

describe('export file names', () => {
  const at = new Date('2024-03-01T23:30:00Z');
  it('stamps the slug with the time at offset 0 unless a name is given', () => {
    expect(exportFileName('odemesi_bitenler', '', at)).toBe('odemesi_bitenler_01032024_233000.xlsx');
    expect(exportFileName('odemesi_bitenler', '   ', at)).toBe('odemesi_bitenler_01032024_233000.xlsx');
    expect(exportFileName('x', 'Rapor.xlsx', at)).toBe('Rapor.xlsx');
    expect(timestampedName('geciken-odemeler', 'xlsx', at, '-')).toBe('geciken-odemeler-01032024_233000.xlsx');
  });
});

describe('Content-Disposition', () => {
  it.each([
    ['attachment; filename="rapor.xlsx"', 'rapor.xlsx'],
    ['attachment; filename=rapor.xlsx; size=10', 'rapor.xlsx'],
    [`attachment; filename="eski.xlsx"; filename*=UTF-8''%C3%B6deme%20listesi.xlsx`, 'ödeme listesi.xlsx'],
    [`attachment; filename*=utf-8'tr'fatura%2001.pdf`, 'fatura 01.pdf'],
    ['attachment; filename="a \\"b\\".txt"', 'a "b".txt'],
    ['attachment; filename="../../etc/passwd"', 'passwd'],
    ['attachment; filename="C:\\\\Users\\\\x\\\\y.pdf"', 'y.pdf'],
    ['attachment; filename="ka\u0007yit.csv"', 'kayit.csv'],
    [`attachment; filename*=UTF-8''%E0%A4%A; filename="yedek.xlsx"`, 'yedek.xlsx'],
    ['attachment; filename=".."', null],
    ['inline', null],
    ['', null],
    [null, null],
  ])('%j names %j', (header, name) => {
    expect(fileNameFromContentDisposition(header)).toBe(name);
  });
});
