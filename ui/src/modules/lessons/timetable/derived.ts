// Derived notions of the timetable model. Edits, checks and the solver's instance builder all use these,
// so each rule lives here once. Results are cached per immutable value (plans, sections, cells).
import { cellAt, findSection } from './grid';
import { normalizeText } from './text';
import type { LessonCell, PlanItem, SectionSlot, SectionTimetable, TimetableModel } from './types';

const PART = '\u001f';
const PARTS = '\u001e';

/** The lesson cell a plan item puts into the grid. */
export function itemCell(item: PlanItem): LessonCell {
  let cell = itemCells.get(item);
  if (!cell) {
    cell = item.groups && item.groups.length >= 2 ? cellFromParts(item.groups) : { subject: item.subject.trim(), teacherId: item.teacherId ?? '' };
    itemCells.set(item, cell);
  }
  return cell;
}
const itemCells = new WeakMap<PlanItem, LessonCell>();

/** A split cell from its parts: subjects joined with " / " (each normalised subject once), first part's teacher. */
export function cellFromParts(parts: readonly { subject: string; teacherId: string | null }[]): LessonCell {
  const groups = parts.map((p) => ({ subject: p.subject.trim(), teacherId: p.teacherId ?? '' }));
  return { subject: joinPartSubjects(groups), teacherId: groups[0]?.teacherId ?? '', groups };
}

export function joinPartSubjects(parts: readonly { subject: string }[]): string {
  const seen = new Set<string>();
  const out: string[] = [];
  for (const p of parts) {
    const subject = p.subject.trim();
    const norm = normalizeText(subject);
    if (!norm || seen.has(norm)) continue;
    seen.add(norm);
    out.push(subject);
  }
  return out.join(' / ');
}

/**
 * Identity of a lesson for "belongs to": an unsplit cell by normalised subject and teacher, a split cell by its
 * parts (normalised subject and teacher each, in order). Unsplit and split lessons never match.
 */
export function cellSignature(cell: LessonCell): string {
  let sig = signatures.get(cell);
  if (sig === undefined) {
    sig =
      cell.groups && cell.groups.length >= 2
        ? 'g' + cell.groups.map((g) => normalizeText(g.subject) + PART + g.teacherId).join(PARTS)
        : '1' + normalizeText(cell.subject) + PART + cell.teacherId;
    signatures.set(cell, sig);
  }
  return sig;
}
const signatures = new WeakMap<LessonCell, string>();

export function itemSignature(item: PlanItem): string {
  return cellSignature(itemCell(item));
}

function planIndex(plan: readonly PlanItem[]): ReadonlyMap<string, PlanItem> {
  let index = planIndexes.get(plan);
  if (!index) {
    const map = new Map<string, PlanItem>();
    for (const item of plan) {
      const sig = itemSignature(item);
      if (!map.has(sig)) map.set(sig, item);
    }
    index = map;
    planIndexes.set(plan, index);
  }
  return index;
}
const planIndexes = new WeakMap<readonly PlanItem[], ReadonlyMap<string, PlanItem>>();

/** The plan item a cell belongs to: the first item of the plan with the same signature; null for an off-plan lesson. */
export function belongingItem(plan: readonly PlanItem[], cell: LessonCell | null): PlanItem | null {
  return cell ? (planIndex(plan).get(cellSignature(cell)) ?? null) : null;
}

/** The first item of a plan with the given signature (used when linking or matching by lesson). */
export function itemBySignature(plan: readonly PlanItem[], signature: string): PlanItem | null {
  return planIndex(plan).get(signature) ?? null;
}

/** Distinct non-empty teachers of a cell: its teacher, or its parts' teachers. */
export function cellTeachers(cell: LessonCell): string[] {
  let out = cellTeacherLists.get(cell);
  if (!out) {
    out = cell.groups && cell.groups.length >= 2 ? distinct(cell.groups.map((g) => g.teacherId)) : distinct([cell.teacherId]);
    cellTeacherLists.set(cell, out);
  }
  return out;
}
const cellTeacherLists = new WeakMap<LessonCell, string[]>();

export function itemTeachers(item: PlanItem): string[] {
  return cellTeachers(itemCell(item));
}

/** Distinct rooms of an item: its room, or its parts' rooms. */
export function itemRooms(item: PlanItem): string[] {
  return item.groups && item.groups.length >= 2 ? distinct(item.groups.map((g) => g.roomId ?? '')) : distinct([item.roomId ?? '']);
}

function distinct(ids: readonly string[]): string[] {
  const out: string[] = [];
  for (const id of ids) if (id && !out.includes(id)) out.push(id);
  return out;
}

export interface SharedMember {
  readonly sectionKey: string;
  /** The branch's representative: its first item carrying the shared id. */
  readonly item: PlanItem;
}

export interface SharedLesson {
  readonly id: string;
  /** In section order; at least two. */
  readonly members: readonly SharedMember[];
  readonly consistent: boolean;
  /** "öğretmen", "haftalık saat", "günlük en çok saat", "derslik" as they differ between the members. */
  readonly mismatches: readonly string[];
}

interface SharedIndex {
  readonly lessons: ReadonlyMap<string, SharedLesson>;
  /** Per section key: representative item → its shared lesson. */
  readonly byRepresentative: ReadonlyMap<string, ReadonlyMap<PlanItem, SharedLesson>>;
}

function partKey(item: PlanItem, pick: (p: { teacherId: string | null; roomId?: string }) => string): string {
  return item.groups && item.groups.length >= 2 ? 'g' + item.groups.map(pick).join(PART) : '1' + pick(item);
}

function buildSharedIndex(model: TimetableModel): SharedIndex {
  const members = new Map<string, SharedMember[]>();
  for (const section of model.sections) {
    const seen = new Set<string>();
    for (const item of section.plan) {
      const id = item.sharedId;
      if (!id || seen.has(id)) continue;
      seen.add(id);
      let list = members.get(id);
      if (!list) members.set(id, (list = []));
      list.push({ sectionKey: section.key, item });
    }
  }
  const lessons = new Map<string, SharedLesson>();
  const byRepresentative = new Map<string, Map<PlanItem, SharedLesson>>();
  for (const [id, list] of members) {
    if (list.length < 2) continue;
    const differs = (key: (i: PlanItem) => string | number) => list.some((m) => key(m.item) !== key(list[0]!.item));
    const mismatches: string[] = [];
    if (differs((i) => partKey(i, (p) => p.teacherId ?? ''))) mismatches.push('öğretmen');
    if (differs((i) => i.weeklyHours)) mismatches.push('haftalık saat');
    if (differs((i) => i.maxPerDay)) mismatches.push('günlük en çok saat');
    if (differs((i) => partKey(i, (p) => p.roomId ?? ''))) mismatches.push('derslik');
    const lesson: SharedLesson = { id, members: list, consistent: mismatches.length === 0, mismatches };
    lessons.set(id, lesson);
    for (const m of list) {
      let reps = byRepresentative.get(m.sectionKey);
      if (!reps) byRepresentative.set(m.sectionKey, (reps = new Map()));
      reps.set(m.item, lesson);
    }
  }
  return { lessons, byRepresentative };
}

function sharedIndex(model: TimetableModel): SharedIndex {
  let index = sharedIndexes.get(model.sections);
  if (!index) {
    index = buildSharedIndex(model);
    sharedIndexes.set(model.sections, index);
  }
  return index;
}
const sharedIndexes = new WeakMap<readonly SectionTimetable[], SharedIndex>();

/** Shared lessons (a shared id carried in two or more branches), by shared id. */
export function sharedLessons(model: TimetableModel): ReadonlyMap<string, SharedLesson> {
  return sharedIndex(model).lessons;
}

/** The shared lesson an item represents in its branch, or null. */
export function sharedLessonOf(model: TimetableModel, sectionKey: string, item: PlanItem | null): SharedLesson | null {
  return item ? (sharedIndex(model).byRepresentative.get(sectionKey)?.get(item) ?? null) : null;
}

/** "g:<sharedId>" for a representative of a shared lesson, else "s:<section key>". */
export function unitOf(model: TimetableModel, sectionKey: string, item: PlanItem | null): string {
  const shared = sharedLessonOf(model, sectionKey, item);
  return shared ? `g:${shared.id}` : `s:${sectionKey}`;
}

/** The plan item the cell at a slot belongs to. */
export function itemAt(model: TimetableModel, sectionKey: string, day: number, period: number): PlanItem | null {
  const section = findSection(model, sectionKey);
  return section ? belongingItem(section.plan, cellAt(section, day, period)) : null;
}

/** Unit of the lesson at a slot (the shared lesson's unit when its cell belongs to a representative). */
export function unitAt(model: TimetableModel, sectionKey: string, day: number, period: number): string {
  return unitOf(model, sectionKey, itemAt(model, sectionKey, day, period));
}

/**
 * Linked cells of a slot: itself and, when its lesson represents a shared lesson, the same slot in each other
 * branch of that lesson whose cell belongs to that branch's representative.
 */
export function linkedCells(model: TimetableModel, sectionKey: string, day: number, period: number): SectionSlot[] {
  const self: SectionSlot = { sectionKey, day, period };
  const shared = sharedLessonOf(model, sectionKey, itemAt(model, sectionKey, day, period));
  if (!shared) return [self];
  const out = [self];
  for (const m of shared.members) {
    if (m.sectionKey === sectionKey) continue;
    if (itemAt(model, m.sectionKey, day, period) === m.item) out.push({ sectionKey: m.sectionKey, day, period });
  }
  return out;
}

/** Shared ids carried in fewer than two branches are removed from the items. */
export function dropOrphanSharedIds(model: TimetableModel): TimetableModel {
  const branches = new Map<string, Set<string>>();
  for (const s of model.sections)
    for (const item of s.plan) if (item.sharedId) (branches.get(item.sharedId) ?? branches.set(item.sharedId, new Set()).get(item.sharedId)!).add(s.key);
  const orphan = (id: string | undefined) => id !== undefined && (branches.get(id)?.size ?? 0) < 2;
  if (!model.sections.some((s) => s.plan.some((i) => orphan(i.sharedId)))) return model;
  return {
    ...model,
    sections: model.sections.map((s) =>
      s.plan.some((i) => orphan(i.sharedId)) ? { ...s, plan: s.plan.map((i) => (orphan(i.sharedId) ? withoutShared(i) : i)) } : s,
    ),
  };
}

export function withoutShared(item: PlanItem): PlanItem {
  const { sharedId: _, ...rest } = item;
  return rest;
}
