// Teacher and room loads: planned hours (a shared lesson once), availability and placed slots.
import { cellTeachers, itemRooms, itemTeachers, sharedLessonOf } from './derived';
import { periodCount, slotKey } from './grid';
import type { PlanItem, SectionSlot, TeacherSettings, TimetableModel } from './types';

export function hoursOf(item: PlanItem): number {
  return Number.isFinite(item.weeklyHours) ? Math.max(0, Math.floor(item.weeklyHours)) : 0;
}

export function teacherSettingsOf(model: TimetableModel, teacherId: string): TeacherSettings | undefined {
  return Object.hasOwn(model.teachers, teacherId) ? model.teachers[teacherId] : undefined;
}

export interface PlannedLoads {
  /** Teacher id → weekly hours of the items that include the teacher, each shared lesson once. */
  readonly teachers: ReadonlyMap<string, number>;
  readonly rooms: ReadonlyMap<string, number>;
  /** Teacher id → keys of the branches whose plans name the teacher. */
  readonly teacherSections: ReadonlyMap<string, readonly string[]>;
  /** Room id → plan items using the room. */
  readonly roomItems: ReadonlyMap<string, number>;
}

export function plannedLoads(model: TimetableModel): PlannedLoads {
  const teachers = new Map<string, number>();
  const rooms = new Map<string, number>();
  const teacherSections = new Map<string, string[]>();
  const roomItems = new Map<string, number>();
  const counted = new Set<string>();
  for (const s of model.sections)
    for (const item of s.plan) {
      for (const t of itemTeachers(item)) {
        const list = teacherSections.get(t) ?? teacherSections.set(t, []).get(t)!;
        if (!list.includes(s.key)) list.push(s.key);
      }
      for (const r of itemRooms(item)) roomItems.set(r, (roomItems.get(r) ?? 0) + 1);
      const shared = sharedLessonOf(model, s.key, item);
      if (shared) {
        if (counted.has(shared.id)) continue;
        counted.add(shared.id);
      }
      const h = hoursOf(item);
      for (const t of itemTeachers(item)) teachers.set(t, (teachers.get(t) ?? 0) + h);
      for (const r of itemRooms(item)) rooms.set(r, (rooms.get(r) ?? 0) + h);
    }
  return { teachers, rooms, teacherSections, roomItems };
}

const unavailableSets = new WeakMap<TeacherSettings, Set<number>>();

/** Whether the teacher has marked the slot as unavailable. */
export function isUnavailable(model: TimetableModel, teacherId: string, day: number, period: number): boolean {
  const settings = teacherSettingsOf(model, teacherId);
  if (!settings || settings.unavailable.length === 0) return false;
  let set = unavailableSets.get(settings);
  if (!set) unavailableSets.set(settings, (set = new Set(settings.unavailable.map((u) => slotKey(u.day, u.period)))));
  return set.has(slotKey(day, period));
}

const availableCounts = new WeakMap<object, Map<string, number>>();

/** Number of periods (within the defined ones) at which the teacher is available on a day. */
export function availablePeriodCount(model: TimetableModel, teacherId: string, day: number): number {
  const C = periodCount(model);
  let cache = availableCounts.get(model.teachers);
  if (!cache) availableCounts.set(model.teachers, (cache = new Map()));
  const key = `${teacherId}\u001f${day}\u001f${C}`;
  let n = cache.get(key);
  if (n === undefined) {
    n = 0;
    for (let p = 0; p < C; p++) if (!isUnavailable(model, teacherId, day, p)) n++;
    cache.set(key, n);
  }
  return n;
}

/** Σ over work days of the available periods, at most the daily limit. */
export function availableHours(model: TimetableModel, teacherId: string): number {
  const cap = teacherSettingsOf(model, teacherId)?.maxDaily ?? Infinity;
  return model.settings.workDays.reduce((sum, d) => sum + Math.min(availablePeriodCount(model, teacherId, d), cap), 0);
}

/** Slots of every teacher in the grids: teacher id → distinct slot keys "day:period" with the cells there. */
export function teacherSlots(model: TimetableModel): Map<string, Map<string, SectionSlot[]>> {
  const out = new Map<string, Map<string, SectionSlot[]>>();
  for (const s of model.sections)
    s.grid.forEach((row, day) =>
      row.forEach((cell, period) => {
        if (!cell) return;
        for (const t of cellTeachers(cell)) {
          const slots = out.get(t) ?? out.set(t, new Map()).get(t)!;
          const k = `${day}:${period}`;
          (slots.get(k) ?? slots.set(k, []).get(k)!).push({ sectionKey: s.key, day, period });
        }
      }),
    );
  return out;
}

export const trCollator = new Intl.Collator('tr-TR', { numeric: true });
