import type { Alignment, Borders, Fill, Font, Style, Workbook, Worksheet } from 'exceljs';
import { toCellValue } from './cell-value';
import { uniqueSheetNames } from './names';
import { XLSX_BLANK_ROW, type XlsxColumn, type XlsxSheetSpec } from './xlsx-sheet';

export type ExcelModule = typeof import('exceljs');

const BLACK = { argb: 'FF000000' };
const solid = (argb: string): Fill => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } });
const HEAD_FILL = solid('FFD9D9D9');
const STRIPE_FILL = solid('FFEAEAEA');
const HEAD_FONT: Partial<Font> = { name: 'Arial', color: BLACK, bold: true, size: 12 };
const BODY_FONT: Partial<Font> = { name: 'Arial', color: BLACK, size: 11 };
const HEAD_HEIGHT = 30;
const BODY_HEIGHT = 18;
export const DEFAULT_COLUMN_WIDTH = 24;

const NO_BORDER: Partial<Borders> = {};

type Band = 'head' | 'odd' | 'even' | 'blank';

/** One style object per column and row kind, shared by every cell of that kind. */
function columnStyles(column: XlsxColumn<never>) {
  const alignment: Partial<Alignment> = { vertical: 'middle', horizontal: column.align ?? 'left' };
  const make = (font: Partial<Font>, fill?: Fill): Partial<Style> => ({
    font, alignment, border: NO_BORDER, ...(fill ? { fill } : {}), ...(column.numFmt ? { numFmt: column.numFmt } : {}),
  });
  return {
    head: make(HEAD_FONT, HEAD_FILL),
    odd: make(BODY_FONT),
    even: make(BODY_FONT, STRIPE_FILL),
    blank: make(BODY_FONT),
    alignment,
    numFmt: column.numFmt,
  };
}

type Styles = ReturnType<typeof columnStyles>;

function writeRow(sheet: Worksheet, styles: Styles[], values: readonly unknown[], band: Band): void {
  const row = sheet.addRow([]);
  if (band === 'head') row.height = HEAD_HEIGHT;
  else if (band !== 'blank') row.height = BODY_HEIGHT;
  for (let i = 0; i < styles.length; i += 1) {
    const style = styles[i]!;
    const cell = row.getCell(i + 1);
    const value = band === 'blank' ? toCellValue(null) : toCellValue(values[i]);
    if (value.kind === 'date') {
      cell.value = value.value;
      cell.style = style.numFmt ? style[band] : { ...style[band], numFmt: value.numFmt };
      continue;
    }
    cell.value = value.kind === 'empty' ? null : value.value;
    cell.style = style[band];
  }
}

function writeBands(sheet: Worksheet, spec: XlsxSheetSpec<never>, styles: Styles[]): void {
  const width = spec.columns.length;
  for (const band of spec.bands ?? []) {
    const values: unknown[] = new Array(width).fill(null);
    const merges: [number, number][] = [];
    let at = 0;
    for (const cell of band) {
      if (at >= width) break;
      const span = Math.min(Math.max(1, Math.floor(cell.span ?? 1)), width - at);
      values[at] = cell.text === '' ? null : cell.text;
      if (span > 1) merges.push([at + 1, at + span]);
      at += span;
    }
    writeRow(sheet, styles, values, 'head');
    const rowNumber = sheet.rowCount;
    for (const [from, to] of merges) {
      sheet.mergeCells(rowNumber, from, rowNumber, to);
      const cell = sheet.getCell(rowNumber, from);
      cell.alignment = { ...styles[from - 1]!.alignment, horizontal: 'center', vertical: 'middle' };
    }
  }
}

function writeSheet(workbook: Workbook, name: string, spec: XlsxSheetSpec<never>): void {
  const sheet = workbook.addWorksheet(name);
  const styles = spec.columns.map(columnStyles);
  sheet.columns = spec.columns.map((c, i) => ({
    key: `c${i}`,
    width: c.width ?? DEFAULT_COLUMN_WIDTH,
    style: { alignment: styles[i]!.alignment },
  }));
  writeBands(sheet, spec, styles);
  writeRow(sheet, styles, spec.columns.map((c) => c.header), 'head');
  spec.rows.forEach((row, index) => {
    const values = spec.columns.map((c) => (c.value ? c.value(row, index) : (row as Record<string, unknown>)[c.key]));
    writeRow(sheet, styles, values, index % 2 === 1 ? 'even' : 'odd');
  });
  for (const summary of spec.summaryRows ?? []) {
    if (summary === XLSX_BLANK_ROW) writeRow(sheet, styles, [], 'blank');
    else writeRow(sheet, styles, spec.columns.map((c) => summary[c.key]), 'head');
  }
}

/** The workbook of the sheets, one worksheet each, in order, as XLSX bytes. */
export async function writeWorkbook(excel: ExcelModule, sheets: readonly XlsxSheetSpec<never>[]): Promise<ArrayBuffer> {
  const workbook = new excel.Workbook();
  const names = uniqueSheetNames(sheets.map((s) => s.name));
  sheets.forEach((spec, i) => writeSheet(workbook, names[i]!, spec));
  const buffer = await workbook.xlsx.writeBuffer();
  return buffer as ArrayBuffer;
}
