// What the print-outs show: which branches, teachers and rooms have lessons, and their weekly slots.
import { belongingItem, cellTeachers, itemRooms } from '../derived';
import { lastFilledPeriod, periodCount } from '../grid';
import type { LessonCell, SectionTimetable, TimetableModel } from '../types';

export interface BoardShape {
  /** Work days plus days that have lessons, in order. */
  readonly days: readonly number[];
  /** At least the defined periods; more when lessons lie beyond them. */
  readonly periods: number;
}

const hasLessons = (s: SectionTimetable) => s.grid.some((row) => row.some(Boolean));

export function boardShape(model: TimetableModel, sections: readonly SectionTimetable[] = model.sections): BoardShape {
  const days = new Set(model.settings.workDays);
  let periods = periodCount(model);
  for (const s of sections) {
    s.grid.forEach((row, day) => row.some(Boolean) && days.add(day));
    periods = Math.max(periods, lastFilledPeriod(s.grid) + 1);
  }
  return { days: [...days].sort((a, b) => a - b), periods };
}

/** One lesson of a teacher's or a room's week: the branches (several for a shared lesson) and the lesson. */
export interface SlotLesson {
  readonly sectionKeys: readonly string[];
  readonly cell: LessonCell;
  readonly roomIds: readonly string[];
}

export type WeekOf = ReadonlyMap<string, readonly SlotLesson[]>;
export const slotOf = (day: number, period: number) => `${day}:${period}`;

/** Lessons per slot, kept when `take` says so; the same lesson in several branches at a slot is one entry. */
function weekWhere(model: TimetableModel, take: (cell: LessonCell, roomIds: readonly string[]) => boolean): WeekOf {
  const out = new Map<string, SlotLesson[]>();
  for (const s of model.sections) {
    s.grid.forEach((row, day) =>
      row.forEach((cell, period) => {
        if (!cell) return;
        const item = belongingItem(s.plan, cell);
        const roomIds = item ? itemRooms(item) : [];
        if (!take(cell, roomIds)) return;
        const list = out.get(slotOf(day, period)) ?? out.set(slotOf(day, period), []).get(slotOf(day, period))!;
        const same = list.find((l) => l.cell.subject === cell.subject && l.cell.teacherId === cell.teacherId);
        if (same) list[list.indexOf(same)] = { ...same, sectionKeys: [...same.sectionKeys, s.key] };
        else list.push({ sectionKeys: [s.key], cell, roomIds });
      }),
    );
  }
  return out;
}

export const teacherWeek = (model: TimetableModel, teacherId: string): WeekOf =>
  weekWhere(model, (cell) => cellTeachers(cell).includes(teacherId));
export const roomWeek = (model: TimetableModel, roomId: string): WeekOf => weekWhere(model, (_, rooms) => rooms.includes(roomId));

/** Occupied slots of a week. */
export const weekTotal = (week: WeekOf): number => week.size;

export interface Printables {
  readonly branches: readonly string[];
  readonly teachers: readonly string[];
  readonly rooms: readonly string[];
}

/** Branches with lessons (in list order), teachers with lessons (selectable order, then any others), rooms with lessons. */
export function printables(model: TimetableModel, branchOrder: readonly string[], teacherOrder: readonly string[]): Printables {
  const withLessons = new Set(model.sections.filter(hasLessons).map((s) => s.key));
  const branches = [...branchOrder.filter((k) => withLessons.has(k)), ...model.sections.filter((s) => withLessons.has(s.key) && !branchOrder.includes(s.key)).map((s) => s.key)];
  const teaching = new Set<string>();
  const rooms = new Set<string>();
  for (const s of model.sections) {
    for (const row of s.grid) {
      for (const cell of row) {
        if (!cell) continue;
        cellTeachers(cell).forEach((t) => teaching.add(t));
        const item = belongingItem(s.plan, cell);
        if (item) itemRooms(item).forEach((r) => rooms.add(r));
      }
    }
  }
  const teachers = [...teacherOrder.filter((t) => teaching.has(t)), ...[...teaching].filter((t) => !teacherOrder.includes(t))];
  return { branches, teachers, rooms: model.settings.rooms.filter((r) => rooms.has(r.id)).map((r) => r.id) };
}
