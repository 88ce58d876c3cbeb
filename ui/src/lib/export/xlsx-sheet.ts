/** Marks an empty line among the summary rows. */
export const XLSX_BLANK_ROW = Symbol('xlsx-blank-row');

export interface XlsxColumn<R = Record<string, unknown>> {
  header: string;
  key: string;
  /** Characters, as the spreadsheet counts them; 24 unless given. */
  width?: number;
  align?: 'left' | 'center' | 'right';
  /** The cell of a data row; the row's field under `key` unless given. */
  value?: (row: R, index: number) => unknown;
  numFmt?: string;
}

export interface XlsxBandCell {
  text: string;
  span?: number;
}

export interface XlsxSheetSpec<R = Record<string, unknown>> {
  name: string;
  columns: readonly XlsxColumn<R>[];
  rows: readonly R[];
  /** Rows above the header. */
  bands?: readonly (readonly XlsxBandCell[])[];
  summaryRows?: readonly (Record<string, unknown> | typeof XLSX_BLANK_ROW)[];
}

export interface ExportXlsxInput {
  // Sheets of different row types go into one workbook.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  sheets: readonly XlsxSheetSpec<any>[];
  fileSlug: string;
  fileName?: string;
}

export const XLSX_MIME = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
export const NO_SHEETS_MESSAGE = 'Dışa aktarılacak sayfa yok.';
export const WRITER_LOAD_MESSAGE = 'Excel dosyası hazırlanamadı: dosya yazıcısı yüklenemedi. Lütfen tekrar deneyin.';
