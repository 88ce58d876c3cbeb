// Small helpers over grids, slots and locks.
import type { Cell, Grid, SectionTimetable, Slot, TimetableModel } from './types';

export const DAYS = 7;

export function periodCount(model: TimetableModel): number {
  return model.settings.classHours.length;
}

export function slotKey(day: number, period: number): number {
  return day * 1024 + period;
}

export function cellAt(section: SectionTimetable, day: number, period: number): Cell {
  return section.grid[day]?.[period] ?? null;
}

export function isLocked(section: SectionTimetable, day: number, period: number): boolean {
  return section.locks.some((l) => l.day === day && l.period === period);
}

/** Distinct slots sorted by day, then period. */
export function sortedSlots(slots: readonly Slot[]): Slot[] {
  const seen = new Map<number, Slot>();
  for (const s of slots) seen.set(slotKey(s.day, s.period), { day: s.day, period: s.period });
  return [...seen.entries()].sort((a, b) => a[0] - b[0]).map(([, s]) => s);
}

/** Index of the last filled period over all days, -1 when the grid is empty. */
export function lastFilledPeriod(grid: Grid): number {
  let last = -1;
  for (const row of grid) for (let p = row.length - 1; p > last; p--) if (row[p]) last = p;
  return last;
}

/** Seven rows, all of the same length: at least `minLength`, never cutting a filled cell. */
export function shapeGrid(grid: Grid, minLength: number): Grid {
  const width = Math.max(minLength, lastFilledPeriod(grid) + 1);
  const rows: Cell[][] = [];
  for (let d = 0; d < DAYS; d++) {
    const row = grid[d] ?? [];
    const out = row.slice(0, width);
    while (out.length < width) out.push(null);
    rows.push(out);
  }
  return rows;
}

export function emptyGrid(periods: number): Grid {
  return Array.from({ length: DAYS }, () => Array<Cell>(periods).fill(null));
}

export function sectionIndex(model: TimetableModel): ReadonlyMap<string, SectionTimetable> {
  let index = sectionIndexes.get(model.sections);
  if (!index) {
    index = new Map(model.sections.map((s) => [s.key, s]));
    sectionIndexes.set(model.sections, index);
  }
  return index;
}
const sectionIndexes = new WeakMap<readonly SectionTimetable[], ReadonlyMap<string, SectionTimetable>>();

export function findSection(model: TimetableModel, key: string): SectionTimetable | undefined {
  return sectionIndex(model).get(key);
}

/** Splits "<classId>-<sectionId>" at the first "-"; null unless both parts are non-empty. */
export function splitSectionKey(key: string): { classId: string; sectionId: string } | null {
  const at = key.indexOf('-');
  if (at <= 0 || at === key.length - 1) return null;
  return { classId: key.slice(0, at), sectionId: key.slice(at + 1) };
}

/** Largest n of ids "<prefix><n>", 0 when none. */
export function largestNumberedId(ids: Iterable<string | undefined>, prefix: string): number {
  let max = 0;
  const re = new RegExp(`^${prefix}(\\d+)$`);
  for (const id of ids) {
    const m = id ? re.exec(id) : null;
    if (m) max = Math.max(max, Number(m[1]));
  }
  return max;
}
