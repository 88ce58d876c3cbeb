import { platform } from '@/platform/platform';
import { exportFileName } from './names';
import { type ExcelModule, writeWorkbook } from './workbook';
import { type ExportXlsxInput, NO_SHEETS_MESSAGE, WRITER_LOAD_MESSAGE, XLSX_MIME } from './xlsx-sheet';

let writer: Promise<ExcelModule> | null = null;

/** The spreadsheet writer, loaded on first use and kept; a failed load is tried again next time. */
export function loadSpreadsheetWriter(): Promise<ExcelModule> {
  writer ??= import('exceljs').then(
    (mod) => ((mod as { default?: ExcelModule }).default ?? mod) as ExcelModule,
    (cause: unknown) => {
      writer = null;
      throw new Error(WRITER_LOAD_MESSAGE, { cause });
    },
  );
  return writer;
}

/**
 * Writes the sheets as one XLSX file and hands it to the platform's save (the desktop asks where to save).
 * Rejects with a Turkish message the caller shows as an error toast.
 */
export async function exportXlsx({ sheets, fileSlug, fileName }: ExportXlsxInput, now: Date = new Date()): Promise<string> {
  if (sheets.length === 0) throw new Error(NO_SHEETS_MESSAGE);
  const excel = await loadSpreadsheetWriter();
  const data = await writeWorkbook(excel, sheets as never);
  const filename = exportFileName(fileSlug, fileName, now);
  await platform.saveFile({ data, filename, mime: XLSX_MIME });
  return filename;
}
