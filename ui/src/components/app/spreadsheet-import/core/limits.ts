import { fillText, type ImportTexts } from './texts';
import type { SheetSummary } from './workbook';

/** The too-many-records message when the sheet holds more data rows than allowed, else null. */
export function recordLimitError(
  sheet: SheetSummary,
  maxRecords: number | undefined,
  texts: Pick<ImportTexts, 'tooManyRecords'>,
): string | null {
  if (maxRecords === undefined || sheet.usedRowSpan <= maxRecords) return null;
  return fillText(texts.tooManyRecords, { max: maxRecords });
}
