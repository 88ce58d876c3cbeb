// The stored document: tolerant loading into the model (with notes on what was mended) and the save payload.
import { generateClassHours } from './class-hours';
import { cellFromParts, cellSignature } from './derived';
import { DAYS, shapeGrid, sortedSlots, splitSectionKey } from './grid';
import { normalizePlanItem, textOrNull } from './plan-items';
import type { Cell, ClassHour, LessonCell, LoadNote, PlanItem, Room, SectionTimetable, Slot, TeacherSettings, TimetableModel, TimetableSettings } from './types';

export interface StoredCell {
  subject: string;
  teacher: string;
  groups?: { subject: string; teacher: string }[];
}

export interface StoredPlanItem {
  id: string;
  subject: string;
  teacherId: string | null;
  weeklyHours: number;
  maxPerDay: number;
  block: boolean;
  roomId?: string;
  sharedId?: string;
  groups?: { subject: string; teacherId: string | null; roomId?: string }[];
}

export interface StoredDocument {
  settings: Record<string, unknown>;
  timetables: { classId: string; section: string; schedule: StoredCell[][] }[];
  teacher_settings: Record<string, Record<string, unknown>>;
}

export const DEFAULT_CLASS_HOURS: readonly ClassHour[] = [
  ['08:30', '09:10'], ['09:20', '10:00'], ['10:10', '10:50'], ['11:00', '11:40'],
  ['11:50', '12:30'], ['13:15', '13:55'], ['14:05', '14:45'], ['14:55', '15:35'],
].map(([startTime, endTime]) => ({ startTime: startTime!, endTime: endTime! }));

export const DEFAULT_WORK_DAYS: readonly number[] = [0, 1, 2, 3, 4];

const DEFAULT_SETTINGS: TimetableSettings = {
  breakTime: 10,
  lunchBreakAfter: 4,
  lunchBreakDuration: 45,
  dayStartTime: '08:30',
  dayEndTime: '15:35',
  lessonDuration: 40,
  classHours: DEFAULT_CLASS_HOURS,
  workDays: DEFAULT_WORK_DAYS,
  rooms: [],
  extra: {},
};

const KNOWN_SETTINGS = new Set([
  'breakTime', 'lunchBreakAfter', 'lunchBreakDuration', 'classHours', 'dayStartTime', 'dayEndTime',
  'lessonDuration', 'workDays', 'rooms', 'plans', 'locks',
]);
const KNOWN_TEACHER = new Set(['unavailable', 'maxDaily', 'weeklyHours', 'consecutiveLessons']);

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Sets an own key even when it is "__proto__", so stored keys survive as they were. */
function setOwn(target: Record<string, unknown>, key: string, value: unknown): void {
  Object.defineProperty(target, key, { value, enumerable: true, writable: true, configurable: true });
}

/** The model of an institution without a stored timetable: default settings, periods generated from them. */
export function emptyModel(): TimetableModel {
  const classHours = generateClassHours(DEFAULT_SETTINGS, 8);
  return {
    settings: { ...DEFAULT_SETTINGS, classHours, dayEndTime: classHours[classHours.length - 1]?.endTime ?? DEFAULT_SETTINGS.dayEndTime },
    sections: [],
    teachers: {},
  };
}

export interface LoadResult {
  readonly model: TimetableModel;
  readonly notes: readonly LoadNote[];
  /** No stored timetable yet. */
  readonly empty: boolean;
}

/**
 * Reads a load response. Anything that is not an object, an array included, is no document; so is an object
 * without any of the three parts of a timetable (the service answers `{}` or only a revision for none).
 */
export function loadTimetable(doc: unknown): LoadResult {
  if (!isRecord(doc) || !('settings' in doc || 'timetables' in doc || 'teacher_settings' in doc)) {
    return { model: emptyModel(), notes: [], empty: true };
  }
  const notes: LoadNote[] = [];
  const raw = isRecord(doc.settings) ? doc.settings : {};
  const base = readSettings(raw);
  const periods = base.classHours.length;
  const plans = isRecord(raw.plans) ? raw.plans : {};
  const locks = isRecord(raw.locks) ? raw.locks : {};

  const sections: SectionTimetable[] = [];
  const seen = new Set<string>();
  let dropped = 0;
  const addSection = (classId: string, sectionId: string, grid: (Cell)[][]) => {
    const key = `${classId}-${sectionId}`;
    const plan = Object.hasOwn(plans, key) ? readPlan(plans[key]) : derivePlan(grid);
    if (!Object.hasOwn(plans, key) && plan.length > 0) {
      notes.push({ code: 'plan-derived', sectionKey: key, message: `${key} şubesinin ders planı mevcut programdan türetildi (${plan.length} ders).` });
    }
    const shaped = shapeGrid(grid, periods);
    if ((shaped[0]?.length ?? 0) > periods) {
      notes.push({ code: 'outside-periods', sectionKey: key, message: `${key} şubesinde tanımlı ${periods} ders saatinin dışında ders var.` });
    }
    seen.add(key);
    sections.push({ key, classId, sectionId, grid: shaped, plan, locks: Object.hasOwn(locks, key) ? readSlots(locks[key]) : [] });
  };

  for (const entry of Array.isArray(doc.timetables) ? doc.timetables : []) {
    if (entry === null) continue;
    if (!isRecord(entry)) {
      dropped++;
      continue;
    }
    const classId = textOrNull(entry.classId);
    const sectionId = textOrNull(entry.section);
    if (!classId || !sectionId) {
      dropped++;
      continue;
    }
    const key = `${classId}-${sectionId}`;
    if (seen.has(key)) {
      notes.push({ code: 'entry-duplicate', sectionKey: key, message: `${key} şubesinin programı kayıtta birden çok kez var; ilki kullanıldı.` });
      continue;
    }
    addSection(classId, sectionId, readGrid(entry.schedule));
  }
  if (dropped > 0) {
    notes.push({ code: 'entry-dropped', message: `Sınıf ya da şube bilgisi olmayan ${dropped} program kaydı okunamadı ve atlandı.` });
  }
  for (const key of [...Object.keys(plans), ...Object.keys(locks)]) {
    const parts = seen.has(key) ? null : splitSectionKey(key);
    if (parts) addSection(parts.classId, parts.sectionId, []);
  }

  let workDays = readDays(raw.workDays);
  if (workDays.length === 0) {
    const used = new Set<number>();
    for (const s of sections) s.grid.forEach((row, d) => row.some(Boolean) && used.add(d));
    if (used.size > 0) {
      workDays = [...used].sort((a, b) => a - b);
      notes.push({ code: 'work-days-derived', message: 'Çalışma günleri kayıtta yoktu; programda ders olan günlerden türetildi.' });
    } else workDays = [...DEFAULT_WORK_DAYS];
  }

  return { model: { settings: { ...base, workDays }, sections, teachers: readTeachers(doc.teacher_settings) }, notes, empty: false };
}

function numberAtLeast(value: unknown, min: number, fallback: number, strictlyAbove = false): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  return value > min || (!strictlyAbove && value === min) ? value : fallback;
}

function nonEmptyText(value: unknown, fallback: string): string {
  return typeof value === 'string' && value.trim() ? value : fallback;
}

function timeText(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';
}

function readSettings(raw: Record<string, unknown>): TimetableSettings {
  const classHours = Array.isArray(raw.classHours)
    ? raw.classHours.map((h) => (isRecord(h) ? { startTime: timeText(h.startTime), endTime: timeText(h.endTime) } : { startTime: '', endTime: '' }))
    : DEFAULT_CLASS_HOURS;
  const rooms: Room[] = [];
  for (const r of Array.isArray(raw.rooms) ? raw.rooms : []) {
    const id = isRecord(r) ? textOrNull(r.id) : null;
    if (!id || rooms.some((x) => x.id === id)) continue;
    const name = isRecord(r) && typeof r.name === 'string' && r.name.trim() ? r.name.trim() : id;
    rooms.push({ id, name });
  }
  const extra: Record<string, unknown> = {};
  for (const [k, v] of Object.entries(raw)) if (!KNOWN_SETTINGS.has(k)) setOwn(extra, k, v);
  return {
    breakTime: numberAtLeast(raw.breakTime, 0, DEFAULT_SETTINGS.breakTime),
    lunchBreakAfter: numberAtLeast(raw.lunchBreakAfter, 0, DEFAULT_SETTINGS.lunchBreakAfter),
    lunchBreakDuration: numberAtLeast(raw.lunchBreakDuration, 0, DEFAULT_SETTINGS.lunchBreakDuration),
    dayStartTime: nonEmptyText(raw.dayStartTime, DEFAULT_SETTINGS.dayStartTime),
    dayEndTime: nonEmptyText(raw.dayEndTime, DEFAULT_SETTINGS.dayEndTime),
    lessonDuration: numberAtLeast(raw.lessonDuration, 0, DEFAULT_SETTINGS.lessonDuration, true),
    classHours,
    workDays: [],
    rooms,
    extra,
  };
}

function text(value: unknown): string {
  return typeof value === 'string' ? value.trim() : typeof value === 'number' && Number.isFinite(value) ? String(value) : '';
}

function readCell(raw: unknown): Cell {
  if (!isRecord(raw)) return null;
  if (Array.isArray(raw.groups) && raw.groups.length >= 2) {
    const parts = raw.groups.map((g) => (isRecord(g) ? { subject: text(g.subject), teacherId: text(g.teacher) } : { subject: '', teacherId: '' }));
    // A part just added to a split lesson is still empty; the cell keeps it so it stays the item's lesson.
    if (parts.some((p) => p.subject || p.teacherId)) return cellFromParts(parts);
  }
  const subject = text(raw.subject);
  const teacherId = text(raw.teacher);
  return subject || teacherId ? { subject, teacherId } : null;
}

function readGrid(schedule: unknown): Cell[][] {
  const rows = Array.isArray(schedule) ? schedule : [];
  const grid: Cell[][] = [];
  for (let d = 0; d < DAYS; d++) {
    const row = rows[d];
    const cells = Array.isArray(row) ? row.map(readCell) : [];
    while (cells.length > 0 && cells[cells.length - 1] === null) cells.pop();
    grid.push(cells);
  }
  return grid;
}

function readPlan(raw: unknown): PlanItem[] {
  const list = Array.isArray(raw) ? raw.filter(isRecord) : [];
  const taken = new Set(list.map((r) => textOrNull(r.id)).filter((id): id is string => id !== null));
  const used = new Set<string>();
  return list.map((r, i) => {
    let id = textOrNull(r.id);
    if (!id || used.has(id)) {
      let n = i + 1;
      while (taken.has(`p${n}`) || used.has(`p${n}`)) n++;
      id = `p${n}`;
    }
    used.add(id);
    const groups = Array.isArray(r.groups) ? r.groups.filter(isRecord).map((g) => ({ ...g, subject: text(g.subject) })) : undefined;
    return normalizePlanItem({
      ...r,
      id,
      subject: text(r.subject),
      maxPerDay: typeof r.maxPerDay === 'number' && r.maxPerDay >= 1 ? r.maxPerDay : 2,
      groups: groups && groups.length >= 2 ? groups : undefined,
    });
  });
}

/** A plan for a branch stored without one: one item per distinct lesson of its grid, in first-seen order. */
function derivePlan(grid: readonly (readonly Cell[])[]): PlanItem[] {
  const groups = new Map<string, { cell: LessonCell; perDay: number[] }>();
  grid.forEach((row, day) =>
    row.forEach((cell) => {
      if (!cell || !cell.subject) return;
      const sig = cellSignature(cell);
      let g = groups.get(sig);
      if (!g) groups.set(sig, (g = { cell, perDay: Array<number>(DAYS).fill(0) }));
      g.perDay[day]!++;
    }),
  );
  return [...groups.values()].map((g, i) =>
    normalizePlanItem({
      id: `p${i + 1}`,
      subject: g.cell.subject,
      teacherId: g.cell.teacherId,
      weeklyHours: g.perDay.reduce((a, b) => a + b, 0),
      maxPerDay: Math.max(2, ...g.perDay),
      block: true,
      groups: g.cell.groups?.map((p) => ({ subject: p.subject, teacherId: p.teacherId })),
    }),
  );
}

function isWhole(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value);
}

function readSlots(raw: unknown): Slot[] {
  const out: Slot[] = [];
  for (const pair of Array.isArray(raw) ? raw : []) {
    if (!Array.isArray(pair)) continue;
    const [day, period] = pair as unknown[];
    if (isWhole(day) && day >= 0 && day < DAYS && isWhole(period) && period >= 0) out.push({ day, period });
  }
  return sortedSlots(out);
}

function readDays(raw: unknown): number[] {
  const days = new Set<number>();
  for (const v of Array.isArray(raw) ? raw : []) {
    const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
    if (Number.isInteger(n) && n >= 0 && n < DAYS) days.add(n);
  }
  return [...days].sort((a, b) => a - b);
}

function positiveOrNull(value: unknown): number | null {
  if (typeof value !== 'number' || !Number.isFinite(value)) return null;
  const n = Math.floor(value);
  return n > 0 ? n : null;
}

function readTeachers(raw: unknown): Record<string, TeacherSettings> {
  const out: Record<string, TeacherSettings> = {};
  if (!isRecord(raw)) return out;
  for (const [rawKey, value] of Object.entries(raw)) {
    const key = rawKey.trim();
    if (!key || !isRecord(value)) continue;
    const extra: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(value)) if (!KNOWN_TEACHER.has(k)) setOwn(extra, k, v);
    setOwn(out, key, {
      unavailable: readSlots(value.unavailable),
      maxDaily: positiveOrNull(value.maxDaily),
      weeklyHours: positiveOrNull(value.weeklyHours),
      consecutiveLessons: positiveOrNull(value.consecutiveLessons),
      extra,
    });
  }
  return out;
}

/** The load response's revision, when it names one. */
export function revisionOf(doc: unknown): string | null {
  return isRecord(doc) && typeof doc.revision === 'string' && doc.revision ? doc.revision : null;
}

function storedCell(cell: Cell): StoredCell {
  if (!cell) return { subject: '', teacher: '' };
  const out: StoredCell = { subject: cell.subject, teacher: cell.teacherId };
  if (cell.groups && cell.groups.length >= 2) out.groups = cell.groups.map((g) => ({ subject: g.subject, teacher: g.teacherId }));
  return out;
}

function storedPlanItem(item: PlanItem): StoredPlanItem {
  const out: StoredPlanItem = {
    id: item.id,
    subject: item.subject,
    teacherId: item.teacherId,
    weeklyHours: item.weeklyHours,
    maxPerDay: item.maxPerDay,
    block: item.block,
  };
  if (item.roomId && !item.groups) out.roomId = item.roomId;
  if (item.sharedId) out.sharedId = item.sharedId;
  if (item.groups) out.groups = item.groups.map((g) => ({ subject: g.subject, teacherId: g.teacherId, ...(g.roomId ? { roomId: g.roomId } : {}) }));
  return out;
}

const pair = (s: Slot): [number, number] => [s.day, s.period];

export function toSavePayload(model: TimetableModel): StoredDocument {
  const s = model.settings;
  const plans: Record<string, StoredPlanItem[]> = {};
  const locks: Record<string, [number, number][]> = {};
  for (const section of model.sections) {
    plans[section.key] = section.plan.map(storedPlanItem);
    if (section.locks.length > 0) locks[section.key] = section.locks.map(pair);
  }
  const settings: Record<string, unknown> = {
    ...s.extra,
    breakTime: s.breakTime,
    lunchBreakAfter: s.lunchBreakAfter,
    lunchBreakDuration: s.lunchBreakDuration,
    classHours: s.classHours.map((h) => ({ startTime: h.startTime, endTime: h.endTime })),
    dayStartTime: s.dayStartTime,
    dayEndTime: s.dayEndTime,
    lessonDuration: s.lessonDuration,
    workDays: [...s.workDays],
    plans,
  };
  if (Object.keys(locks).length > 0) settings.locks = locks;
  if (s.rooms.length > 0) settings.rooms = s.rooms.map((r) => ({ id: r.id, name: r.name }));

  const timetables = model.sections.map((section) => {
    const grid = shapeGrid(section.grid, s.classHours.length);
    return { classId: section.classId, section: section.sectionId, schedule: grid.map((row) => row.map(storedCell)) };
  });

  const teacher_settings: Record<string, Record<string, unknown>> = {};
  for (const [id, t] of Object.entries(model.teachers)) {
    const out: Record<string, unknown> = { ...t.extra, consecutiveLessons: t.consecutiveLessons ?? 0, weeklyHours: t.weeklyHours ?? 0 };
    if (t.unavailable.length > 0) out.unavailable = t.unavailable.map(pair);
    if (t.maxDaily !== null) out.maxDaily = t.maxDaily;
    setOwn(teacher_settings, id, out);
  }
  return { settings, timetables, teacher_settings };
}

