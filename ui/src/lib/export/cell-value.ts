export const CELL_TEXT_MAX = 32_767;
export const DATE_FORMAT = 'dd.mm.yyyy';
export const DATE_TIME_FORMAT = 'dd.mm.yyyy hh:mm';

// Control characters a spreadsheet cannot hold; tab, line feed and carriage return stay.
// eslint-disable-next-line no-control-regex -- matching control characters is the point
const CONTROL = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/g;

export type CellValue =
  | { kind: 'empty' }
  | { kind: 'number'; value: number }
  | { kind: 'boolean'; value: boolean }
  | { kind: 'date'; value: Date; numFmt: string }
  | { kind: 'text'; value: string };

const EMPTY: CellValue = { kind: 'empty' };

/**
 * What a cell holds. A date keeps the date and time the user's computer shows for it: it is written as those
 * fields, since the file has no zone.
 */
export function toCellValue(value: unknown): CellValue {
  if (value === null || value === undefined) return EMPTY;
  if (value instanceof Date) {
    if (Number.isNaN(value.getTime())) return EMPTY;
    const fields = Date.UTC(
      value.getFullYear(), value.getMonth(), value.getDate(),
      value.getHours(), value.getMinutes(), value.getSeconds(), value.getMilliseconds(),
    );
    const hasTime = value.getHours() + value.getMinutes() + value.getSeconds() + value.getMilliseconds() > 0;
    return { kind: 'date', value: new Date(fields), numFmt: hasTime ? DATE_TIME_FORMAT : DATE_FORMAT };
  }
  if (typeof value === 'number') return Number.isFinite(value) ? { kind: 'number', value } : EMPTY;
  if (typeof value === 'boolean') return { kind: 'boolean', value };
  const plainObject = typeof value === 'object' && !Array.isArray(value) && Object.getPrototypeOf(value) === Object.prototype;
  const text = (plainObject ? JSON.stringify(value) : String(value)).replace(CONTROL, '');
  return { kind: 'text', value: text.slice(0, CELL_TEXT_MAX) };
}
