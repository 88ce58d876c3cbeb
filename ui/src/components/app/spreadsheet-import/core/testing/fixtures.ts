import { utils, write, type CellObject, type WorkBook } from '@e965/xlsx';

export type FixtureCell = string | number | boolean | null | CellObject;

/** The spreadsheet's serial number of a wall-clock date and time (1900 date system, with its 29 February 1900). */
export function serialOf(year: number, month: number, day: number, h = 0, m = 0, s = 0): number {
  const ms = Date.UTC(year, month - 1, day, h, m, 0, s * 1000);
  const days = (ms - Date.UTC(1899, 11, 30)) / 86_400_000;
  return ms < Date.UTC(1900, 2, 1) ? days - 1 : days;
}

export const dateCell = (serial: number, format = 'yyyy-mm-dd hh:mm:ss'): CellObject => ({ t: 'n', v: serial, z: format });

/** Sheets by name, or as [name, rows] pairs when a name (such as `__proto__`) cannot be an object key. */
export type FixtureSheets = Record<string, FixtureCell[][]> | Array<[string, FixtureCell[][]]>;

export function bookOf(sheets: FixtureSheets): WorkBook {
  const book = utils.book_new();
  for (const [name, rows] of Array.isArray(sheets) ? sheets : Object.entries(sheets)) {
    utils.book_append_sheet(book, utils.aoa_to_sheet(rows), name);
  }
  return book;
}

/** Bytes of a workbook as the spreadsheet program would save it; XLSX strings go to a shared-string table. */
export function workbookBytes(sheets: FixtureSheets, bookType: 'xlsx' | 'xls' = 'xlsx'): Uint8Array {
  return new Uint8Array(
    write(bookOf(sheets), { type: 'array', bookType: bookType === 'xls' ? 'biff8' : 'xlsx', bookSST: true, compression: true }),
  );
}

const WINDOWS_1254: Record<string, number> = {
  Ç: 0xc7, ç: 0xe7, Ğ: 0xd0, ğ: 0xf0, İ: 0xdd, ı: 0xfd, Ö: 0xd6, ö: 0xf6, Ş: 0xde, ş: 0xfe, Ü: 0xdc, ü: 0xfc,
};

/** Text encoded as a Turkish Windows program saves it. */
export function windows1254(text: string): Uint8Array {
  return new Uint8Array(Array.from(text, (ch) => WINDOWS_1254[ch] ?? ch.charCodeAt(0)));
}

export function fileOf(bytes: Uint8Array, name: string): File {
  return new File([bytes as BlobPart], name);
}

/**
 * An Excel 5.0 workbook saved on a Turkish machine: texts in Windows-1254, the code page named in the file. The
 * writer only saves Windows-1252, so the placeholder bytes and the code page record are rewritten afterwards.
 */
export function turkishBiff5Bytes(): Uint8Array {
  const bytes = new Uint8Array(write(bookOf({ S: [['#ule I$', 'Do~an']] }), { type: 'array', bookType: 'biff5' }));
  const placeholders: Record<number, number> = { 0x23: 0xde, 0x24: 0xfd, 0x7e: 0xf0 };
  for (let i = 0; i + 5 < bytes.length; i++) {
    const isCodePage = bytes[i] === 0x42 && bytes[i + 1] === 0 && bytes[i + 2] === 2 && bytes[i + 3] === 0;
    if (isCodePage && bytes[i + 4] === 0xe4 && bytes[i + 5] === 0x04) {
      bytes[i + 4] = 0xe6;
    }
  }
  const label = (text: string) => new TextEncoder().encode(text);
  for (const text of ['#ule I$', 'Do~an']) {
    const needle = label(text);
    for (let i = 0; i + needle.length <= bytes.length; i++) {
      if (needle.every((byte, j) => bytes[i + j] === byte)) {
        needle.forEach((byte, j) => {
          bytes[i + j] = placeholders[byte] ?? byte;
        });
      }
    }
  }
  return bytes;
}
