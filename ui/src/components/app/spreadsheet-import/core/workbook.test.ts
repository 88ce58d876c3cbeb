import { write } from '@e965/xlsx';
import { afterAll, describe, expect, it } from 'vitest';
import { encryptedPackageBytes, rewriteParts } from './testing/crafted';
import { bookOf, dateCell, serialOf, turkishBiff5Bytes, windows1254, workbookBytes } from './testing/fixtures';
import { ReadFailure } from './read-failure';
import { parseSpreadsheet, type ReadSettings } from './workbook';

const settings: ReadSettings = { dateFormat: 'yyyy-mm-dd', parseRaw: true };
const rowsOf = (bytes: Uint8Array, sheet?: string, options = settings) => {
  const book = parseSpreadsheet(bytes, options);
  return book.rows(sheet ?? book.sheets[0]!.name);
};

describe.each(['xlsx', 'xls'] as const)('reading a %s workbook', (bookType) => {
  it('gives every sheet, rows of cell texts and leaves blank rows out', async () => {
    const bytes = workbookBytes(
      {
        Öğrenciler: [
          ['TC Kimlik No', 'Adı Soyadı', 'Kayıt Ücreti', 'İzin'],
          [33333333333, 'Şükrü Çağlar', 25000.5, true],
          [null, null, null, null],
          ['', 'Ayşe', 0.1 + 0.2, false],
        ],
        Boş: [],
      },
      bookType,
    );
    const book = parseSpreadsheet(bytes, settings);
    expect(book.sheets).toEqual([
      { name: 'Öğrenciler', usedRowSpan: 3 },
      { name: 'Boş', usedRowSpan: 0 },
    ]);
    expect(await book.rows('Öğrenciler')).toEqual([
      ['TC Kimlik No', 'Adı Soyadı', 'Kayıt Ücreti', 'İzin'],
      ['33333333333', 'Şükrü Çağlar', '25000.5', 'true'],
      ['', 'Ayşe', '0.3', 'false'],
    ]);
    expect(await book.rows('Boş')).toEqual([]);
  });

  it('shows formatted texts when raw values are not kept', async () => {
    const rows = await rowsOf(
      workbookBytes({ A: [['Tutar'], [{ t: 'n', v: 1234.5, z: '#,##0.00' }]] }, bookType),
      undefined,
      { ...settings, parseRaw: false },
    );
    expect(rows).toEqual([['Tutar'], ['1,234.50']]);
  });
});

describe('reading an Excel 5.0 workbook', () => {
  it('decodes its texts in the code page it names', async () => {
    expect(await rowsOf(turkishBiff5Bytes())).toEqual([['Şule Iı', 'Doğan']]);
  });
});

describe('date cells', () => {
  const zones = ['America/New_York', 'Asia/Tokyo', 'Europe/Istanbul'];
  const originalZone = process.env.TZ;
  afterAll(() => {
    process.env.TZ = originalZone;
  });

  const sheet = [
    ['Tarih', 'Saat', 'Gün'],
    [dateCell(serialOf(2024, 3, 5, 14, 30, 15)), dateCell(serialOf(1899, 12, 31, 8, 5), 'hh:mm'), dateCell(serialOf(2024, 3, 5), 'dd.mm.yyyy')],
    [dateCell(serialOf(2024, 3, 5, 14, 30)), dateCell(serialOf(2024, 12, 31, 23, 59, 59.6)), dateCell(serialOf(1900, 1, 1))],
  ];

  it.each(zones.flatMap((zone) => (['xlsx', 'xls'] as const).map((type) => [zone, type] as const)))(
    'read the same under %s (%s)',
    async (zone, bookType) => {
      process.env.TZ = zone;
      // The zone really changed for this process: local midnight is no longer UTC midnight everywhere.
      expect(new Date(2024, 0, 1).getTimezoneOffset()).toBe(
        { 'America/New_York': 300, 'Asia/Tokyo': -540, 'Europe/Istanbul': -180 }[zone],
      );
      expect(await rowsOf(workbookBytes({ S: sheet }, bookType))).toEqual([
        ['Tarih', 'Saat', 'Gün'],
        ['2024-03-05 14:30:15', '08:05', '2024-03-05'],
        ['2024-03-05 14:30', '2025-01-01', '1900-01-01'],
      ]);
    },
  );

  it('counts from 1904 in workbooks saved with that date system', async () => {
    const book = bookOf({ S: [[dateCell(serialOf(2024, 3, 5, 14, 30) - 1462)]] });
    book.Workbook = { WBProps: { date1904: true } };
    const bytes = new Uint8Array(write(book, { type: 'array', bookType: 'xlsx' }));
    expect(await rowsOf(bytes)).toEqual([['2024-03-05 14:30']]);
  });

  it('fills the configured date format', async () => {
    const rows = await rowsOf(workbookBytes({ S: [[dateCell(serialOf(2024, 3, 5, 9, 0))]] }), undefined, {
      ...settings,
      dateFormat: 'dd.mm.yyyy',
    });
    expect(rows).toEqual([['05.03.2024 09:00']]);
  });
});

describe('reading CSV files', () => {
  it('decodes and splits the text into one sheet', async () => {
    const bytes = windows1254('Ad;Şehir\n\nÇalı;İzmir\n');
    const book = parseSpreadsheet(bytes, settings);
    expect(book.sheets).toEqual([{ name: 'Sheet1', usedRowSpan: 2 }]);
    expect(await book.rows('Sheet1')).toEqual([
      ['Ad', 'Şehir'],
      ['Çalı', 'İzmir'],
    ]);
  });

  it('keeps a line of separators out as a blank row', async () => {
    expect(await rowsOf(new TextEncoder().encode('a,b\n,,\n1,\n'))).toEqual([['a', 'b'], ['1']]);
  });
});

describe('unreadable files', () => {
  it.each([
    ['a password-protected package', encryptedPackageBytes(), 'protected', 'Parola korumalı dosyalar okunamaz.'],
    ['a broken ZIP', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 1, 2, 3]), 'unreadable', 'Dosya okunamadı. Dosyanın bozuk olmadığından emin olun.'],
    ['a broken compound document', new Uint8Array([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, 0, 0]), 'unreadable', 'Dosya okunamadı. Dosyanın bozuk olmadığından emin olun.'],
  ])('%s is refused with its reason', (_, bytes, kind, message) => {
    let failure: unknown;
    try {
      parseSpreadsheet(bytes, settings);
    } catch (error) {
      failure = error;
    }
    expect(failure).toBeInstanceOf(ReadFailure);
    expect(failure).toMatchObject({ kind, message });
  });
});

describe('crafted workbooks', () => {
  const prototypeKeys = ['__proto__', 'constructor', 'prototype'];

  it('read prototype keys as plain texts and pollute nothing', async () => {
    const bytes = workbookBytes([
      ['constructor', [prototypeKeys, prototypeKeys, ['toString', 'hasOwnProperty', 'valueOf']]],
      ['__proto__', [['a']]],
    ]);
    const book = parseSpreadsheet(bytes, settings);
    expect(book.sheets.map((sheet) => sheet.name)).toEqual(['constructor', '__proto__']);
    expect(await book.rows('constructor')).toEqual([prototypeKeys, prototypeKeys, ['toString', 'hasOwnProperty', 'valueOf']]);
    // The parser cannot keep a sheet of that name; it is refused rather than read as something else.
    await expect(book.rows('__proto__')).rejects.toMatchObject({ kind: 'unreadable' });
    expect(Object.keys(Object.prototype)).toEqual([]);
    expect(({} as Record<string, unknown>).a).toBeUndefined();
  });

  it('read a very long shared-string table in time linear in its size', async () => {
    const count = 100_000;
    const bytes = rewriteParts(workbookBytes({ S: [['first', 'second', 'third']] }), {
      'xl/sharedStrings.xml': (xml) =>
        xml.replace(/<si>[\s\S]*<\/si>/, Array.from({ length: count }, (_, i) => `<si><t>s${i}</t></si>`).join('')),
      'xl/worksheets/sheet1.xml': (xml) =>
        xml.replace('<v>0</v>', `<v>${count - 1}</v>`).replace('<v>1</v>', `<v>${count / 2}</v>`),
    });
    expect(await rowsOf(bytes)).toEqual([[`s${count - 1}`, `s${count / 2}`, 's2']]);
  });

  it.each(['4294967296', '-1', '__proto__'])('refuse a sheet whose string index is %s', async (index) => {
    const bytes = rewriteParts(workbookBytes({ S: [['first', 'second']], T: [['ok']] }), {
      'xl/worksheets/sheet1.xml': (xml) => xml.replace('<v>1</v>', `<v>${index}</v>`),
    });
    const book = parseSpreadsheet(bytes, settings);
    expect(book.sheets.map((sheet) => sheet.name)).toEqual(['S', 'T']);
    await expect(book.rows('S')).rejects.toMatchObject({ kind: 'unreadable' });
    expect(await book.rows('T')).toEqual([['ok']]);
  });

  it('drop cells a crafted file places beyond the last column', async () => {
    const bytes = rewriteParts(workbookBytes({ S: [['a', 'b']] }), {
      'xl/worksheets/sheet1.xml': (xml) => xml.replace(/<dimension ref="[^"]*"\/>/, '<dimension ref="A1:ZZZZ9999999"/>').replace('r="B1"', 'r="ZZZZ1"'),
    });
    const book = parseSpreadsheet(bytes, settings);
    const rows = await book.rows('S');
    expect(rows[0]!.length).toBeLessThanOrEqual(16_384);
    expect(rows[0]![0]).toBe('a');
  });
});
