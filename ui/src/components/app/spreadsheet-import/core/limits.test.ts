import { describe, expect, it } from 'vitest';
import { recordLimitError } from './limits';
import { DEFAULT_IMPORT_TEXTS, mergeImportTexts } from './texts';
import { workbookBytes } from './testing/fixtures';
import { parseSpreadsheet } from './workbook';

const sheetWith = (dataRows: number, bookType: 'xlsx' | 'csv') => {
  const rows = [['TC Kimlik No', 'Adı Soyadı'], ...Array.from({ length: dataRows }, (_, i) => [String(10_000 + i), `Öğrenci ${i}`])];
  const bytes =
    bookType === 'csv'
      ? new TextEncoder().encode(rows.map((row) => row.join(';')).join('\r\n'))
      : workbookBytes({ Liste: rows });
  return parseSpreadsheet(bytes, { dateFormat: 'yyyy-mm-dd', parseRaw: true }).sheets[0]!;
};

describe.each(['xlsx', 'csv'] as const)('the record limit on a %s sheet', (bookType) => {
  it('accepts a header and 2 000 rows and refuses one more', () => {
    expect(recordLimitError(sheetWith(2000, bookType), 2000, DEFAULT_IMPORT_TEXTS)).toBeNull();
    expect(recordLimitError(sheetWith(2001, bookType), 2000, DEFAULT_IMPORT_TEXTS)).toBe(
      "Çok fazla kayıt var. 2000'a kadar izin veriliyor",
    );
  });
});

describe('recordLimitError', () => {
  it('has no limit without maxRecords and takes a module’s own text', () => {
    const sheet = { name: 'S', usedRowSpan: 10 };
    expect(recordLimitError(sheet, undefined, DEFAULT_IMPORT_TEXTS)).toBeNull();
    const texts = mergeImportTexts({ tooManyRecords: 'En fazla {max} satır' });
    expect(recordLimitError(sheet, 5, texts)).toBe('En fazla 5 satır');
    expect(texts.uploadTitle).toBe('Öğrenci Verilerini Yükle');
  });

  it('counts the used range after its first row, blank rows inside it included', () => {
    const bytes = workbookBytes({ S: [['h'], ['a'], [null], ['b']] });
    expect(parseSpreadsheet(bytes, { dateFormat: 'yyyy-mm-dd', parseRaw: true }).sheets[0]!.usedRowSpan).toBe(3);
  });
});
