// The teachers step's decisions: the table's order and filter, and painting availability.
import type { TeacherLoad } from '../stats';
import { normalizeText } from '../text';
import type { Slot } from '../types';
import type { SelectableTeacher } from './directory';

/** Teachers matching the search over name and branch of study; those with planned hours first, else in name order. */
export function teacherRows(teachers: readonly SelectableTeacher[], loads: ReadonlyMap<string, TeacherLoad>, query: string): SelectableTeacher[] {
  const q = normalizeText(query);
  const found = q ? teachers.filter((t) => normalizeText(`${t.name} ${t.major}`).includes(q)) : [...teachers];
  const planned = (t: SelectableTeacher) => (loads.get(t.id)?.planned ?? 0) > 0;
  return [...found.filter(planned), ...found.filter((t) => !planned(t))];
}

const key = (s: Slot) => `${s.day}:${s.period}`;

/** Marks the slots unavailable (`closed`) or available, keeping the others. */
export function paintSlots(unavailable: readonly Slot[], slots: readonly Slot[], closed: boolean): Slot[] {
  const out = new Map(unavailable.map((s) => [key(s), s]));
  for (const s of slots) {
    if (closed) out.set(key(s), { day: s.day, period: s.period });
    else out.delete(key(s));
  }
  return [...out.values()];
}

const isClosed = (unavailable: readonly Slot[], s: Slot) => unavailable.some((u) => u.day === s.day && u.period === s.period);

/** A day or period button: closes every slot of the line, or opens them when all are closed already. */
export function toggleLine(unavailable: readonly Slot[], line: readonly Slot[]): Slot[] {
  return paintSlots(unavailable, line, !line.every((s) => isClosed(unavailable, s)));
}

export const slotClosed = isClosed;

/** A limit entry of two digits: empty or 0 clears it. */
export function readLimit(text: string): number | null {
  const digits = text.replace(/\D/g, '').slice(0, 2);
  const n = digits === '' ? 0 : Number(digits);
  return n > 0 ? n : null;
}
