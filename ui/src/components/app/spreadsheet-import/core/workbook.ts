import { read, set_cptable, SSF, type CellObject, type WorkSheet } from '@e965/xlsx';
import * as codepages from '@e965/xlsx/dist/cpexcel.full.mjs';
import { parseCsv } from './csv';
import { dateDisplayText } from './date-text';
import { decodeTextBytes } from './decode-text';
import { readFailureOf } from './read-failure';
import { sniffFileKind } from './sniff';

// Older XLS files store their texts in the code page they were saved with, Windows-1254 on Turkish machines.
set_cptable(codepages);

export interface ReadSettings {
  dateFormat: string;
  parseRaw: boolean;
}

export interface SheetSummary {
  name: string;
  /** Rows of the used range after its first row: what a record limit is checked against. */
  usedRowSpan: number;
}

/** Called after each slice of rows; may return a promise to give the event loop a turn. */
export type SliceHook = (done: number, total: number) => void | Promise<void>;

export interface ParsedBook {
  sheets: SheetSummary[];
  /** Converts a sheet to rows of cell texts, blank rows left out. */
  rows(name: string, onSlice?: SliceHook): Promise<string[][]>;
}

// Sheets cannot be wider or taller than this; cells a crafted file places beyond are dropped.
const MAX_COLUMNS = 16_384;
const MAX_ROWS = 1_048_576;
export const ROWS_PER_SLICE = 500;

type SparseRow = Array<CellObject | undefined>;

function numberText(value: number): string {
  // Fifteen significant digits, as the spreadsheet itself shows: 0.1+0.2 reads "0.3".
  return Number.isFinite(value) ? String(Number(value.toPrecision(15))) : '';
}

/**
 * The wall-clock value of a date serial as a date whose UTC fields hold it, rounded to whole seconds. The 1900
 * system counts a 29 February 1900 that never was, so serials before it start a day later.
 */
function serialDate(serial: number, date1904: boolean): Date {
  const epoch = date1904 ? Date.UTC(1904, 0, 1) : serial < 60 ? Date.UTC(1899, 11, 31) : Date.UTC(1899, 11, 30);
  return new Date(epoch + Math.round(serial * 86_400) * 1000);
}

interface CellContext extends ReadSettings {
  date1904: boolean;
}

function isDateFormat(format: CellObject['z']): boolean {
  return typeof format === 'string' && SSF.is_date(format);
}

function cellText(cell: CellObject, context: CellContext): string {
  const { v, w } = cell;
  switch (cell.t) {
    case 'd':
      return v instanceof Date ? dateDisplayText(v, context.dateFormat) : String(v ?? '');
    case 's':
      return typeof v === 'string' ? v : String(v ?? '');
    case 'n':
      if (typeof v === 'number' && isDateFormat(cell.z)) {
        return dateDisplayText(serialDate(v, context.date1904), context.dateFormat);
      }
      if (!context.parseRaw && typeof w === 'string') return w;
      return typeof v === 'number' ? numberText(v) : String(v ?? '');
    case 'b':
      if (!context.parseRaw && typeof w === 'string') return w;
      return String(v);
    case 'e':
      return typeof w === 'string' ? w : '';
    default:
      return '';
  }
}

/** Cell texts of one row, trailing empty cells cut off; empty when the row is blank. */
function rowTexts(cells: SparseRow, context: CellContext): string[] {
  const texts: string[] = [];
  let width = 0;
  const limit = Math.min(cells.length, MAX_COLUMNS);
  for (let c = 0; c < limit; c++) {
    const cell = cells[c];
    const text = cell ? cellText(cell, context) : '';
    texts.push(text);
    if (text.trim() !== '') width = c + 1;
  }
  texts.length = width;
  return texts;
}

function trimRow(cells: string[]): string[] {
  let width = cells.length;
  while (width > 0 && cells[width - 1]!.trim() === '') width--;
  cells.length = width;
  return cells;
}

function spanOf(rowIndexes: number[]): number {
  return rowIndexes.length === 0 ? 0 : rowIndexes[rowIndexes.length - 1]! - rowIndexes[0]!;
}

interface SheetSource {
  summary: SheetSummary;
  convert(onSlice?: SliceHook): Promise<string[][]>;
}

function csvSource(name: string, text: string): SheetSource {
  const raw = parseCsv(text);
  const used: number[] = [];
  const rows: string[][] = [];
  raw.forEach((cells, r) => {
    const trimmed = trimRow(cells);
    if (trimmed.length > 0) {
      used.push(r);
      rows.push(trimmed);
    }
  });
  return { summary: { name, usedRowSpan: spanOf(used) }, convert: async () => rows };
}

// The parser leaves out a sheet it could not read (or could not name) and lists it all the same.
function unreadableSource(name: string): SheetSource {
  return {
    summary: { name, usedRowSpan: 0 },
    convert: () => Promise.reject(readFailureOf(new Error(`sheet ${name} was not read`))),
  };
}

function worksheetSource(name: string, sheet: WorkSheet, context: CellContext): SheetSource {
  const data: SparseRow[] = (sheet['!data'] as SparseRow[] | undefined) ?? [];
  const present: number[] = [];
  data.forEach((cells, r) => {
    if (r < MAX_ROWS && Array.isArray(cells) && cells.some((cell) => cell && cellText(cell, context).trim() !== '')) {
      present.push(r);
    }
  });
  return {
    summary: { name, usedRowSpan: spanOf(present) },
    async convert(onSlice) {
      const rows: string[][] = [];
      for (let i = 0; i < present.length; i++) {
        rows.push(rowTexts(data[present[i]!]!, context));
        if ((i + 1) % ROWS_PER_SLICE === 0 && i + 1 < present.length) await onSlice?.(i + 1, present.length);
      }
      await onSlice?.(present.length, present.length);
      return rows;
    },
  };
}

function openSources(bytes: Uint8Array, settings: ReadSettings): SheetSource[] {
  if (sniffFileKind(bytes) === 'text') return [csvSource('Sheet1', decodeTextBytes(bytes))];
  // Dates stay serial numbers here: the parser's own dates drop fractions of a second in XLS files.
  const book = read(bytes, {
    type: 'array',
    dense: true,
    cellDates: false,
    cellNF: true,
    cellHTML: false,
    dateNF: settings.dateFormat,
  });
  const context: CellContext = { ...settings, date1904: book.Workbook?.WBProps?.date1904 === true };
  const sheets = book.Sheets;
  return book.SheetNames.map((name) => {
    const sheet = Object.hasOwn(sheets, name) ? sheets[name] : undefined;
    return sheet ? worksheetSource(name, sheet, context) : unreadableSource(name);
  });
}

/** Parses an XLSX, XLS or CSV file; throws a `ReadFailure` with the user's message when it cannot. */
export function parseSpreadsheet(bytes: Uint8Array, settings: ReadSettings): ParsedBook {
  let sources: SheetSource[];
  try {
    sources = openSources(bytes, settings);
  } catch (error) {
    throw readFailureOf(error);
  }
  if (sources.length === 0) throw readFailureOf(new Error('no sheets'));
  const byName = new Map(sources.map((source) => [source.summary.name, source]));
  return {
    sheets: sources.map((source) => source.summary),
    async rows(name, onSlice) {
      const source = byName.get(name);
      if (!source) throw readFailureOf(new Error(`no sheet ${name}`));
      try {
        return await source.convert(onSlice);
      } catch (error) {
        throw readFailureOf(error);
      }
    },
  };
}
