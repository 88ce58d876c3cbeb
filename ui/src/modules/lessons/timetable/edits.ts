// Model edits. Each takes a model and returns a new one (or the same one when nothing changed).
import { generateClassHours } from './class-hours';
import {
  belongingItem, cellSignature, dropOrphanSharedIds, itemCell, itemSignature, linkedCells, sharedLessonOf, withoutShared,
} from './derived';
import { DAYS, emptyGrid, findSection, isLocked, largestNumberedId, periodCount, shapeGrid, slotKey, sortedSlots, splitSectionKey } from './grid';
import { newPlanItem, nextPlanItemId, normalizePlanItem, type PlanItemInput } from './plan-items';
import { normalizeText } from './text';
import type { Cell, ClassHour, Grid, LessonCell, PlanItem, SectionSlot, SectionTimetable, Slot, TeacherSettings, TimetableModel, TimetableSettings } from './types';

// ---- low-level writers shared by the edits and the placement operations

function mapSections(model: TimetableModel, keys: ReadonlySet<string>, fn: (s: SectionTimetable) => SectionTimetable): TimetableModel {
  let changed = false;
  const sections = model.sections.map((s) => {
    if (!keys.has(s.key)) return s;
    const next = fn(s);
    if (next !== s) changed = true;
    return next;
  });
  return changed ? { ...model, sections } : model;
}

function updateSection(model: TimetableModel, key: string, fn: (s: SectionTimetable) => SectionTimetable): TimetableModel {
  return mapSections(model, new Set([key]), fn);
}

export interface CellWrite extends SectionSlot {
  readonly cell: Cell;
}

/** Writes cells (a later write at the same slot wins); rows widen together when a write lies beyond them. */
export function writeCells(model: TimetableModel, writes: readonly CellWrite[]): TimetableModel {
  const bySection = new Map<string, CellWrite[]>();
  for (const w of writes) (bySection.get(w.sectionKey) ?? bySection.set(w.sectionKey, []).get(w.sectionKey)!).push(w);
  return mapSections(model, new Set(bySection.keys()), (s) => {
    const list = bySection.get(s.key)!;
    if (list.every((w) => (s.grid[w.day]?.[w.period] ?? null) === w.cell)) return s;
    const width = Math.max(s.grid[0]?.length ?? 0, ...list.filter((w) => w.cell).map((w) => w.period + 1));
    const rows = s.grid.map((r) => [...r, ...Array<Cell>(Math.max(0, width - r.length)).fill(null)]);
    for (const w of list) if (w.day >= 0 && w.day < DAYS && w.period >= 0 && w.period < width) rows[w.day]![w.period] = w.cell;
    return { ...s, grid: rows };
  });
}

/** Adds and removes locks; locks stay distinct and sorted. */
export function changeLocks(model: TimetableModel, add: readonly SectionSlot[], remove: readonly SectionSlot[]): TimetableModel {
  const keys = new Set([...add, ...remove].map((s) => s.sectionKey));
  return mapSections(model, keys, (s) => {
    const drop = new Set(remove.filter((r) => r.sectionKey === s.key).map((r) => slotKey(r.day, r.period)));
    const kept = s.locks.filter((l) => !drop.has(slotKey(l.day, l.period)));
    const locks = sortedSlots([...kept, ...add.filter((a) => a.sectionKey === s.key)]);
    const same = locks.length === s.locks.length && locks.every((l, i) => l.day === s.locks[i]!.day && l.period === s.locks[i]!.period);
    return same ? s : { ...s, locks };
  });
}

// ---- settings

const sameValue = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

export function setClassHours(model: TimetableModel, classHours: readonly ClassHour[]): TimetableModel {
  const hours = classHours.map((h) => ({ startTime: h.startTime, endTime: h.endTime }));
  const count = hours.length;
  const sections = model.sections.map((s) => {
    const grid = shapeGrid(s.grid, count);
    return sameValue(grid, s.grid) ? s : { ...s, grid };
  });
  if (sameValue(hours, model.settings.classHours) && sections.every((s, i) => s === model.sections[i])) return model;
  return { ...model, settings: { ...model.settings, classHours: hours }, sections };
}

export type TimingPatch = Partial<Pick<TimetableSettings, 'dayStartTime' | 'lessonDuration' | 'breakTime' | 'lunchBreakAfter' | 'lunchBreakDuration'>>;

/** Changes the day start, the durations or the number of periods: the whole table is regenerated. */
export function updateTiming(model: TimetableModel, patch: TimingPatch, count = periodCount(model)): TimetableModel {
  const merged = { ...model.settings, ...patch };
  const classHours = generateClassHours(merged, count);
  const end = classHours[classHours.length - 1]?.endTime;
  const settings = end ? { ...merged, dayEndTime: end } : merged;
  const timed = sameValue({ ...settings, classHours: [] }, { ...model.settings, classHours: [] }) ? model : { ...model, settings };
  return setClassHours(timed, classHours);
}

export function setWorkDays(model: TimetableModel, days: readonly number[]): TimetableModel {
  const workDays = [...new Set(days.filter((d) => Number.isInteger(d) && d >= 0 && d < DAYS))].sort((a, b) => a - b);
  return sameValue(workDays, model.settings.workDays) ? model : { ...model, settings: { ...model.settings, workDays } };
}

export type TeacherPatch = Partial<Omit<TeacherSettings, 'extra'>>;

const limitOrNull = (v: number | null | undefined) => (typeof v === 'number' && Number.isFinite(v) && Math.floor(v) > 0 ? Math.floor(v) : null);

export function setTeacherSettings(model: TimetableModel, teacherId: string, patch: TeacherPatch): TimetableModel {
  const old: TeacherSettings = Object.hasOwn(model.teachers, teacherId)
    ? model.teachers[teacherId]!
    : { unavailable: [], maxDaily: null, weeklyHours: null, consecutiveLessons: null, extra: {} };
  const next: TeacherSettings = {
    ...old,
    ...patch,
    unavailable: sortedSlots((patch.unavailable ?? old.unavailable).filter((s) => s.day >= 0 && s.day < DAYS && s.period >= 0)),
    maxDaily: 'maxDaily' in patch ? limitOrNull(patch.maxDaily) : old.maxDaily,
    weeklyHours: 'weeklyHours' in patch ? limitOrNull(patch.weeklyHours) : old.weeklyHours,
    consecutiveLessons: 'consecutiveLessons' in patch ? limitOrNull(patch.consecutiveLessons) : old.consecutiveLessons,
  };
  if (Object.hasOwn(model.teachers, teacherId) && sameValue(next, old)) return model;
  const teachers = { ...model.teachers };
  Object.defineProperty(teachers, teacherId, { value: next, enumerable: true, writable: true, configurable: true });
  return { ...model, teachers };
}

// ---- rooms

export interface RoomEdit {
  readonly model: TimetableModel;
  /** The refusal text shown beside the name, or null. */
  readonly error: string | null;
  readonly roomId: string | null;
}

function nameTaken(model: TimetableModel, name: string, except?: string): boolean {
  const norm = normalizeText(name);
  return model.settings.rooms.some((r) => r.id !== except && normalizeText(r.name) === norm);
}

export function addRoom(model: TimetableModel, name: string): RoomEdit {
  const trimmed = name.trim();
  if (!trimmed) return { model, error: null, roomId: null };
  if (nameTaken(model, trimmed)) return { model, error: 'Bu adda bir derslik zaten var.', roomId: null };
  const id = `r${largestNumberedId(model.settings.rooms.map((r) => r.id), 'r') + 1}`;
  return { model: { ...model, settings: { ...model.settings, rooms: [...model.settings.rooms, { id, name: trimmed }] } }, error: null, roomId: id };
}

export function renameRoom(model: TimetableModel, roomId: string, name: string): RoomEdit {
  const trimmed = name.trim();
  const room = model.settings.rooms.find((r) => r.id === roomId);
  if (!room || !trimmed || trimmed === room.name) return { model, error: null, roomId };
  if (nameTaken(model, trimmed, roomId)) return { model, error: 'Bu adda başka bir derslik var.', roomId };
  const rooms = model.settings.rooms.map((r) => (r.id === roomId ? { ...r, name: trimmed } : r));
  return { model: { ...model, settings: { ...model.settings, rooms } }, error: null, roomId };
}

/** Removes the room from the list and from every plan item and part; lessons and cells stay. */
export function deleteRoom(model: TimetableModel, roomId: string): TimetableModel {
  const uses = (i: PlanItem) => i.roomId === roomId || i.groups?.some((g) => g.roomId === roomId);
  const strip = <T extends { roomId?: string }>(x: T): T => {
    if (x.roomId !== roomId) return x;
    const { roomId: _, ...rest } = x;
    return rest as T;
  };
  if (!model.settings.rooms.some((r) => r.id === roomId) && !model.sections.some((s) => s.plan.some(uses))) return model;
  return {
    ...model,
    settings: { ...model.settings, rooms: model.settings.rooms.filter((r) => r.id !== roomId) },
    sections: model.sections.map((s) =>
      s.plan.some(uses) ? { ...s, plan: s.plan.map((i) => (uses(i) ? { ...strip(i), ...(i.groups ? { groups: i.groups.map(strip) } : {}) } : i)) } : s,
    ),
  };
}

// ---- sections

export function ensureSection(model: TimetableModel, classId: string, sectionId: string): TimetableModel {
  const key = `${classId}-${sectionId}`;
  if (findSection(model, key)) return model;
  const section: SectionTimetable = { key, classId, sectionId, grid: emptyGrid(periodCount(model)), plan: [], locks: [] };
  return { ...model, sections: [...model.sections, section] };
}

function ensureSectionKey(model: TimetableModel, key: string): TimetableModel {
  if (findSection(model, key)) return model;
  const parts = splitSectionKey(key);
  return parts ? ensureSection(model, parts.classId, parts.sectionId) : model;
}

export function removeSection(model: TimetableModel, key: string): TimetableModel {
  if (!findSection(model, key)) return model;
  return dropOrphanSharedIds({ ...model, sections: model.sections.filter((s) => s.key !== key) });
}

export function applyGrids(model: TimetableModel, grids: ReadonlyMap<string, Grid> | Readonly<Record<string, Grid>>): TimetableModel {
  const map = grids instanceof Map ? grids : new Map(Object.entries(grids));
  const count = periodCount(model);
  return mapSections(model, new Set(map.keys()), (s) => ({ ...s, grid: shapeGrid(map.get(s.key)!, count) }));
}

// ---- plan items

function setPlan(model: TimetableModel, key: string, fn: (plan: readonly PlanItem[]) => readonly PlanItem[]): TimetableModel {
  return updateSection(model, key, (s) => {
    const plan = fn(s.plan);
    return plan === s.plan ? s : { ...s, plan };
  });
}

/** Appends a new item with the defaults; returns the model and the new item's id. */
export function addPlanItem(model: TimetableModel, key: string): { model: TimetableModel; itemId: string | null } {
  const withSection = ensureSectionKey(model, key);
  const section = findSection(withSection, key);
  if (!section) return { model, itemId: null };
  const itemId = nextPlanItemId(section.plan);
  return { model: setPlan(withSection, key, (plan) => [...plan, newPlanItem(itemId)]), itemId };
}

export function replacePlan(model: TimetableModel, key: string, items: readonly PlanItemInput[]): TimetableModel {
  return dropOrphanSharedIds(setPlan(ensureSectionKey(model, key), key, () => items.map(normalizePlanItem)));
}

function sameCellText(a: LessonCell, b: LessonCell): boolean {
  return a.subject === b.subject && JSON.stringify(a.groups ?? null) === JSON.stringify(b.groups ?? null);
}

/** Merges a patch into one item; when its cell changes, the cells that belonged to it follow. */
function patchItem(model: TimetableModel, key: string, itemId: string, patch: Partial<PlanItemInput>): TimetableModel {
  return updateSection(model, key, (s) => {
    const index = s.plan.findIndex((i) => i.id === itemId);
    if (index < 0) return s;
    const old = s.plan[index]!;
    const next = normalizePlanItem({ ...old, ...patch, id: old.id });
    if (sameValue(next, old)) return s;
    const plan = s.plan.map((i, k) => (k === index ? next : i));
    const from = itemCell(old);
    const to = itemCell(next);
    const follow = old.subject.trim() !== '' && (cellSignature(from) !== cellSignature(to) || !sameCellText(from, to));
    if (!follow) return { ...s, plan };
    const grid = s.grid.map((row) => row.map((c) => (c && belongingItem(s.plan, c) === old ? to : c)));
    return { ...s, plan, grid };
  });
}

const SHARED_FIELDS = ['subject', 'teacherId', 'weeklyHours', 'maxPerDay', 'block', 'roomId', 'groups'] as const;

/**
 * Updates an item. For a shared item (and a patch that does not touch the shared id) the shared fields of the
 * patch go to the other branches' representatives too.
 */
export function updatePlanItem(model: TimetableModel, key: string, itemId: string, patch: Partial<PlanItemInput>): TimetableModel {
  const section = findSection(model, key);
  const item = section?.plan.find((i) => i.id === itemId);
  if (!item) return model;
  let next = patchItem(model, key, itemId, patch);
  const shared = sharedLessonOf(model, key, item);
  if (shared && !('sharedId' in patch)) {
    const sub: Record<string, unknown> = {};
    for (const f of SHARED_FIELDS) if (f in patch) sub[f] = patch[f];
    if (Object.keys(sub).length > 0)
      for (const m of shared.members) if (m.sectionKey !== key) next = patchItem(next, m.sectionKey, m.item.id, sub);
  }
  return dropOrphanSharedIds(next);
}

/** Removes an item with its placed cells and their locks. */
export function deletePlanItem(model: TimetableModel, key: string, itemId: string): TimetableModel {
  const s = findSection(model, key);
  const item = s?.plan.find((i) => i.id === itemId);
  if (!s || !item) return model;
  const cleared: Slot[] = [];
  const grid = s.grid.map((row, day) =>
    row.map((c, period) => {
      if (c && belongingItem(s.plan, c) === item) {
        cleared.push({ day, period });
        return null;
      }
      return c;
    }),
  );
  const gone = new Set(cleared.map((c) => slotKey(c.day, c.period)));
  const next = updateSection(model, key, () => ({
    ...s,
    grid,
    plan: s.plan.filter((i) => i !== item),
    locks: s.locks.filter((l) => !gone.has(slotKey(l.day, l.period))),
  }));
  return dropOrphanSharedIds(next);
}

/** Inserts after the item a copy with a new id, without teachers and without the shared id. */
export function duplicatePlanItem(model: TimetableModel, key: string, itemId: string): TimetableModel {
  return setPlan(model, key, (plan) => {
    const index = plan.findIndex((i) => i.id === itemId);
    if (index < 0) return plan;
    const item = withoutShared(plan[index]!);
    const copy = normalizePlanItem({ ...item, id: nextPlanItemId(plan), teacherId: null, groups: item.groups?.map((g) => ({ ...g, teacherId: null })) });
    return [...plan.slice(0, index + 1), copy, ...plan.slice(index + 1)];
  });
}

export function splitPlanItem(model: TimetableModel, key: string, itemId: string): TimetableModel {
  const item = findSection(model, key)?.plan.find((i) => i.id === itemId);
  if (!item || item.groups) return model;
  const first = { subject: item.subject, teacherId: item.teacherId, ...(item.roomId ? { roomId: item.roomId } : {}) };
  return updatePlanItem(model, key, itemId, { groups: [first, { subject: '', teacherId: null }], roomId: undefined });
}

/** Keeps only the first part as the item's subject, teacher and room. */
export function unsplitPlanItem(model: TimetableModel, key: string, itemId: string): TimetableModel {
  const item = findSection(model, key)?.plan.find((i) => i.id === itemId);
  const first = item?.groups?.[0];
  if (!item || !first) return model;
  return updatePlanItem(model, key, itemId, { groups: undefined, subject: first.subject, teacherId: first.teacherId, roomId: first.roomId });
}

/**
 * Shares an item with other branches (created when missing). Each target takes the item's lesson onto the item
 * already carrying the shared id, else onto its first unshared item of the same lesson, else onto a new item.
 */
export function sharePlanItem(model: TimetableModel, key: string, itemId: string, targetKeys: readonly string[]): TimetableModel {
  const item = findSection(model, key)?.plan.find((i) => i.id === itemId);
  if (!item) return model;
  const all = model.sections.flatMap((s) => s.plan.map((i) => i.sharedId));
  const sharedId = item.sharedId ?? `s${largestNumberedId(all, 's') + 1}`;
  let next = patchItem(model, key, itemId, { sharedId });
  const source = findSection(next, key)!.plan.find((i) => i.id === itemId)!;
  const fields: Partial<PlanItemInput> = {
    sharedId, subject: source.subject, teacherId: source.teacherId, weeklyHours: source.weeklyHours,
    maxPerDay: source.maxPerDay, block: source.block, roomId: source.roomId, groups: source.groups,
  };
  for (const target of targetKeys) {
    if (target === key) continue;
    next = ensureSectionKey(next, target);
    const section = findSection(next, target);
    if (!section) continue;
    const existing =
      section.plan.find((i) => i.sharedId === sharedId) ??
      section.plan.find((i) => !i.sharedId && itemSignature(i) === itemSignature(source));
    next = existing
      ? patchItem(next, target, existing.id, fields)
      : setPlan(next, target, (plan) => [...plan, normalizePlanItem({ ...fields, id: nextPlanItemId(plan) })]);
  }
  return dropOrphanSharedIds(next);
}

export function leaveShare(model: TimetableModel, key: string, itemId: string): TimetableModel {
  const next = setPlan(model, key, (plan) => (plan.some((i) => i.id === itemId && i.sharedId) ? plan.map((i) => (i.id === itemId ? withoutShared(i) : i)) : plan));
  return dropOrphanSharedIds(next);
}

/** The teacher a target keeps for a subject when teachers are not copied: an item with a teacher wins. */
function keptTeacher(plan: readonly PlanItem[], subject: string): string | null {
  const norm = normalizeText(subject);
  return plan.find((i) => normalizeText(i.subject) === norm && i.teacherId)?.teacherId ?? null;
}

/** Replaces each target's plan with a renumbered copy of the source's; placed cells stay as they are. */
export function copyPlan(model: TimetableModel, sourceKey: string, targetKeys: readonly string[], includeTeachers = true): TimetableModel {
  const source = findSection(model, sourceKey);
  if (!source) return model;
  let next = model;
  for (const target of targetKeys) {
    if (target === sourceKey) continue;
    next = ensureSectionKey(next, target);
    next = setPlan(next, target, (old) =>
      source.plan.map((item, i) => {
        const copy = { ...withoutShared(item), id: `p${i + 1}` };
        if (includeTeachers) return normalizePlanItem(copy);
        return normalizePlanItem({ ...copy, teacherId: keptTeacher(old, item.subject), groups: item.groups?.map((g) => ({ ...g, teacherId: null })) });
      }),
    );
  }
  return dropOrphanSharedIds(next);
}

// ---- schedule-wide edits

/** Clears every filled cell of the branch whose linked cells are all unlocked, with those linked cells. */
export function clearSectionSchedule(model: TimetableModel, key: string): TimetableModel {
  const section = findSection(model, key);
  if (!section) return model;
  const writes: CellWrite[] = [];
  section.grid.forEach((row, day) =>
    row.forEach((cell, period) => {
      if (!cell) return;
      const linked = linkedCells(model, key, day, period);
      if (linked.some((l) => isLocked(findSection(model, l.sectionKey)!, l.day, l.period))) return;
      for (const l of linked) writes.push({ ...l, cell: null });
    }),
  );
  return writeCells(model, writes);
}

export function toggleLock(model: TimetableModel, key: string, slot: Slot): TimetableModel {
  const section = findSection(model, key);
  if (!section) return model;
  const linked = linkedCells(model, key, slot.day, slot.period);
  return isLocked(section, slot.day, slot.period) ? changeLocks(model, [], linked) : changeLocks(model, linked, []);
}

export function lockAll(model: TimetableModel, key: string): TimetableModel {
  const section = findSection(model, key);
  if (!section) return model;
  const add: SectionSlot[] = [];
  section.grid.forEach((row, day) => row.forEach((cell, period) => cell && add.push(...linkedCells(model, key, day, period))));
  return changeLocks(model, add, []);
}

export function unlockAll(model: TimetableModel, key: string): TimetableModel {
  const section = findSection(model, key);
  if (!section) return model;
  return changeLocks(model, [], section.locks.flatMap((l) => linkedCells(model, key, l.day, l.period)));
}
