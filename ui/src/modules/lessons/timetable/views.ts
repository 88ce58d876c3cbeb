// Read-only views of the saved timetable for other screens (dashboard, roll call).
import { parseTime } from './class-hours';
import { belongingItem, cellTeachers } from './derived';
import { findSection } from './grid';
import { DEFAULT_WORK_DAYS, isRecord, loadTimetable } from './storage';
import type { ClassHour, LessonCell, TimetableModel } from './types';

export interface TimetableView {
  readonly model: TimetableModel;
  /** The work days written in the document, or null when it names none. */
  readonly storedWorkDays: readonly number[] | null;
}

const views = new WeakMap<object, TimetableView>();

export function readTimetableView(doc: unknown): TimetableView {
  const cached = isRecord(doc) ? views.get(doc) : undefined;
  if (cached) return cached;
  const model = loadTimetable(doc).model;
  const raw = isRecord(doc) && isRecord(doc.settings) && Array.isArray(doc.settings.workDays) ? doc.settings.workDays : [];
  const stored = [...new Set(raw.map((v) => (typeof v === 'string' && v.trim() ? Number(v) : v)).filter((v): v is number => Number.isInteger(v) && (v as number) >= 0 && (v as number) < 7))].sort((a, b) => a - b);
  const view = { model, storedWorkDays: stored.length > 0 ? stored : null };
  if (isRecord(doc)) views.set(doc, view);
  return view;
}

/** The stored work days (or Monday to Friday) plus the given extra days. */
export function daysToShow(view: TimetableView, extraDays: readonly number[] = []): number[] {
  return [...new Set([...(view.storedWorkDays ?? DEFAULT_WORK_DAYS), ...extraDays])].sort((a, b) => a - b);
}

/** The period a clock time ("HH:MM") falls in: start ≤ time < end; -1 when none. */
export function periodAtTime(classHours: readonly ClassHour[], time: string): number {
  const t = parseTime(time);
  if (t === null) return -1;
  return classHours.findIndex((h) => {
    const start = parseTime(h.startTime);
    const end = parseTime(h.endTime);
    return start !== null && end !== null && start <= t && t < end;
  });
}

export interface SectionLesson {
  readonly period: number;
  readonly startTime: string;
  readonly endTime: string;
  /** The parts' subjects joined with " / ". */
  readonly subject: string;
  readonly teacherIds: readonly string[];
}

const partsSubject = (cell: LessonCell) => (cell.groups && cell.groups.length >= 2 ? cell.groups.map((g) => g.subject).filter(Boolean).join(' / ') : cell.subject);

export function sectionDayLessons(view: TimetableView, sectionKey: string, day: number): SectionLesson[] {
  const section = findSection(view.model, sectionKey);
  const hours = view.model.settings.classHours;
  const out: SectionLesson[] = [];
  (section?.grid[day] ?? []).forEach((cell, period) => {
    if (!cell) return;
    out.push({ period, startTime: hours[period]?.startTime ?? '', endTime: hours[period]?.endTime ?? '', subject: partsSubject(cell), teacherIds: cellTeachers(cell) });
  });
  return out;
}

export interface TeacherLesson {
  readonly period: number;
  readonly startTime: string;
  readonly endTime: string;
  readonly subjects: readonly string[];
  readonly sectionKeys: readonly string[];
  /** The room when every lesson of the teacher at that slot resolves to one room. */
  readonly roomName: string | null;
}

export function teacherDayLessons(view: TimetableView, teacherId: string, day: number): TeacherLesson[] {
  const { model } = view;
  const hours = model.settings.classHours;
  const byPeriod = new Map<number, { subjects: string[]; sectionKeys: string[]; rooms: string[] }>();
  for (const s of model.sections)
    (s.grid[day] ?? []).forEach((cell, period) => {
      if (!cell || !cellTeachers(cell).includes(teacherId)) return;
      const split = cell.groups && cell.groups.length >= 2;
      const partIndex = split ? cell.groups!.findIndex((g) => g.teacherId === teacherId) : -1;
      const subject = split ? cell.groups![partIndex]!.subject : cell.subject;
      const item = belongingItem(s.plan, cell);
      const room = (split ? item?.groups?.[partIndex]?.roomId : item?.roomId) ?? '';
      const entry = byPeriod.get(period) ?? byPeriod.set(period, { subjects: [], sectionKeys: [], rooms: [] }).get(period)!;
      if (!entry.subjects.includes(subject)) entry.subjects.push(subject);
      entry.sectionKeys.push(s.key);
      entry.rooms.push(room);
    });
  return [...byPeriod.entries()]
    .sort(([a], [b]) => a - b)
    .map(([period, e]) => {
      const one = e.rooms[0] && e.rooms.every((r) => r === e.rooms[0]) ? model.settings.rooms.find((r) => r.id === e.rooms[0]) : undefined;
      return { period, startTime: hours[period]?.startTime ?? '', endTime: hours[period]?.endTime ?? '', subjects: e.subjects, sectionKeys: e.sectionKeys, roomName: one?.name ?? null };
    });
}
