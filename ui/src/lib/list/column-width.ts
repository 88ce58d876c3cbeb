export type ColumnKind = 'text' | 'number' | 'money' | 'date' | 'dateTime' | 'phone' | 'badge' | 'custom' | 'actions';

/** Default width and minimum per kind; a minimum below 1 is a share of the column's size. */
export const COLUMN_KIND_WIDTHS: Record<ColumnKind, { size: number; min: number }> = {
  text: { size: 180, min: 0.75 },
  number: { size: 120, min: 90 },
  money: { size: 140, min: 124 },
  date: { size: 130, min: 110 },
  dateTime: { size: 160, min: 150 },
  phone: { size: 180, min: 148 },
  badge: { size: 140, min: 0.85 },
  custom: { size: 180, min: 0.8 },
  actions: { size: 110, min: 110 },
};

const NARROW_PUNCTUATION = new Set([...".,:;'’!|/()-"]);
const NARROW_LETTERS = new Set([...'ijlıİIftr']);
const WIDE_LETTERS = new Set([...'mwMWÖÜĞŞÇOQGD']);

/** Tenths of a pixel, so the sum is exact. */
function charTenths(ch: string): number {
  if (ch === ' ') return 38;
  if (NARROW_PUNCTUATION.has(ch)) return 44;
  if (NARROW_LETTERS.has(ch)) return 50;
  if (WIDE_LETTERS.has(ch)) return 102;
  if (/[\p{Lu}\p{Nd}]/u.test(ch)) return 88;
  return 72;
}

/** How wide a line of text needs to be at the table's type size, rounded up to whole pixels. */
export function estimateTextWidth(text: string): number {
  let tenths = 0;
  for (const ch of text) tenths += charTenths(ch);
  return Math.ceil(tenths / 10);
}

/** How wide a header title needs to be: the text plus 36 for padding and the sort mark. */
export const estimateHeaderWidth = (title: string): number => estimateTextWidth(title) + 36;

export interface ActionWidthInput {
  label: string;
  icon?: unknown;
}

/**
 * How wide the actions column must be for every row's buttons to fit inside it: up to two side by side
 * (a labelled one is its text at 13 px plus 24, an icon one 32, 4 between), more behind one 32-pixel menu button,
 * plus the cell's 24 of padding; never below the kind's width.
 */
export function estimateActionsWidth(rows: readonly (readonly ActionWidthInput[])[]): number {
  let widest = 0;
  for (const actions of rows) {
    const buttons =
      actions.length > 2
        ? 32
        : actions.reduce((sum, action, index) => sum + (index > 0 ? 4 : 0) + (action.icon ? 32 : Math.ceil((estimateTextWidth(action.label) * 13) / 14) + 24), 0);
    widest = Math.max(widest, buttons);
  }
  return Math.max(COLUMN_KIND_WIDTHS.actions.size, widest + 24);
}

export interface ColumnWidthInput {
  kind: ColumnKind;
  title?: string;
  size?: number;
  minSize?: number;
}

/** The header's widest word: what it needs once it may wrap at its spaces. */
const widestHeaderWord = (title: string): number => Math.max(...title.split(/\s+/).map(estimateHeaderWidth));

/**
 * A column's width and minimum: as wide as its header on one line, and when squeezed never narrower than the
 * header's widest word (a header then wraps at its spaces rather than pushing columns out of sight).
 */
export function columnWidth({ kind, title = '', size, minSize }: ColumnWidthInput): { width: number; min: number } {
  const base = COLUMN_KIND_WIDTHS[kind];
  const columnSize = size ?? base.size;
  const kindMin = minSize ?? (base.min < 1 ? Math.floor(columnSize * base.min) : base.min);
  const estimate = estimateHeaderWidth(title);
  return { width: Math.max(columnSize, estimate), min: Math.max(widestHeaderWord(title), Math.min(columnSize, kindMin)) };
}

/**
 * Shrinks columns toward their minimums in proportion to their slack when they do not fit the width at hand;
 * when even the minimums do not fit the widths stay and the table scrolls. Columns narrower in all than the width
 * at hand grow in proportion (all but those marked `fixed`), so the table fills its card.
 */
export function fitColumnWidths(
  columns: readonly { width: number; min: number; fixed?: boolean }[],
  available: number,
): { widths: number[]; overflows: boolean } {
  const widths = columns.map((c) => c.width);
  const sumWidth = widths.reduce((a, b) => a + b, 0);
  const sumMin = columns.reduce((a, c) => a + c.min, 0);
  if (sumWidth <= available) return { widths: grown(columns, available - sumWidth), overflows: false };
  if (sumMin > available) return { widths, overflows: true };
  const spare = available - sumMin;
  const slack = sumWidth - sumMin;
  return { widths: columns.map((c) => Math.floor(c.min + ((c.width - c.min) * spare) / slack)), overflows: false };
}

function grown(columns: readonly { width: number; fixed?: boolean }[], extra: number): number[] {
  const growing = columns.reduce((sum, c) => sum + (c.fixed ? 0 : c.width), 0);
  if (extra <= 0 || growing === 0) return columns.map((c) => c.width);
  const widths = columns.map((c) => (c.fixed ? c.width : c.width + Math.floor((c.width * extra) / growing)));
  // The pixels lost to rounding go to the first growing column.
  const first = columns.findIndex((c) => !c.fixed);
  widths[first]! += columns.reduce((sum, c) => sum + c.width, 0) + extra - widths.reduce((a, b) => a + b, 0);
  return widths;
}
