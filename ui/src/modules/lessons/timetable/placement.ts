// Placing, moving and clearing lessons on the grid, with the move check that accepts or refuses each edit.
import { belongingItem, cellTeachers, itemAt, itemCell, itemRooms, linkedCells, sharedLessonOf } from './derived';
import { writeCells, type CellWrite } from './edits';
import { DAYS, cellAt, findSection, isLocked, periodCount, slotKey } from './grid';
import { isUnavailable, teacherSettingsOf } from './loads';
import { dayName, roomName, sectionName, slotText, teacherName } from './text';
import type { Cell, EditResult, LessonCell, SectionSlot, TimetableDirectory, TimetableModel, Violation } from './types';


export function sameCell(a: Cell, b: Cell): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  return a.subject === b.subject && a.teacherId === b.teacherId && JSON.stringify(a.groups ?? null) === JSON.stringify(b.groups ?? null);
}

function lockedAt(model: TimetableModel, s: SectionSlot): boolean {
  const section = findSection(model, s.sectionKey);
  return !!section && isLocked(section, s.day, s.period);
}

function lockViolation(directory: TimetableDirectory, at: SectionSlot, actingKey: string): Violation {
  const prefix = at.sectionKey === actingKey ? '' : `${sectionName(directory, at.sectionKey)}: `;
  return { code: 'locked', message: `${prefix}${slotText(at)} sabitlenmiş; önce kilidi kaldırın.`, at, cells: [at] };
}

function refused(model: TimetableModel, violations: Violation[], changed: readonly SectionSlot[] = []): EditResult {
  return { ok: false, applied: false, model, violations, changed };
}

const unchanged = (model: TimetableModel): EditResult => ({ ok: true, applied: false, model, violations: [], changed: [] });

/** Distinct periods at which a teacher teaches on a day, over every branch (cached per model). */
function teacherDayCount(model: TimetableModel, teacherId: string, day: number): number {
  let cache = dayCounts.get(model.sections);
  if (!cache) dayCounts.set(model.sections, (cache = new Map()));
  const key = `${teacherId}\u001f${day}`;
  let n = cache.get(key);
  if (n === undefined) {
    const periods = new Set<number>();
    for (const s of model.sections)
      (s.grid[day] ?? []).forEach((c, p) => {
        if (c && cellTeachers(c).includes(teacherId)) periods.add(p);
      });
    n = periods.size;
    cache.set(key, n);
  }
  return n;
}
const dayCounts = new WeakMap<object, Map<string, number>>();

function itemCellsOnDay(model: TimetableModel, sectionKey: string, itemId: string, day: number): number {
  const s = findSection(model, sectionKey);
  if (!s) return 0;
  let n = 0;
  for (const c of s.grid[day] ?? []) if (c && belongingItem(s.plan, c)?.id === itemId) n++;
  return n;
}

/** The move check of one written lesson slot, comparing the model after the edit with the one before. */
export function moveCheck(after: TimetableModel, before: TimetableModel, directory: TimetableDirectory, at: SectionSlot): Violation[] {
  const section = findSection(after, at.sectionKey);
  const cell = section ? cellAt(section, at.day, at.period) : null;
  if (!section || !cell) return [];
  const { day, period } = at;
  const out: Violation[] = [];
  const slot = slotText(at);
  if (!after.settings.workDays.includes(day)) out.push({ code: 'non-work-day', message: `${dayName(day)} çalışma günü değil.`, at, cells: [at] });
  if (period >= periodCount(after)) out.push({ code: 'outside-periods', message: `${period + 1}. ders saati tanımlı değil.`, at, cells: [at] });

  const item = belongingItem(section.plan, cell);
  const shared = sharedLessonOf(after, at.sectionKey, item);
  const together = new Set([at.sectionKey]);
  if (shared) {
    const missing: SectionSlot[] = [];
    for (const m of shared.members) {
      if (m.sectionKey === at.sectionKey) continue;
      if (itemAt(after, m.sectionKey, day, period) === m.item) together.add(m.sectionKey);
      else missing.push({ sectionKey: m.sectionKey, day, period });
    }
    if (missing.length > 0) {
      const names = missing.map((m) => sectionName(directory, m.sectionKey)).join(', ');
      out.push({ code: 'shared-out-of-sync', message: `${cell.subject} ortak ders: ${slot} saatinde ${names} şubesinde de olmalı.`, at, cells: missing, subject: cell.subject });
    }
  }

  const others = after.sections.filter((s) => !together.has(s.key));
  for (const teacherId of cellTeachers(cell)) {
    const name = teacherName(directory, teacherId);
    const clash = others.filter((s) => {
      const c = cellAt(s, day, period);
      return !!c && cellTeachers(c).includes(teacherId);
    });
    if (clash.length > 0) {
      out.push({
        code: 'teacher-clash', message: `${name} ${slot} saatinde ${clash.map((s) => sectionName(directory, s.key)).join(', ')} şubesinde derste.`,
        at, cells: clash.map((s) => ({ sectionKey: s.key, day, period })), teacherId,
      });
    }
    const settings = teacherSettingsOf(after, teacherId);
    if (isUnavailable(after, teacherId, day, period)) {
      out.push({ code: 'teacher-unavailable', message: `${name} ${slot} saatinde uygun değil.`, at, cells: [at], teacherId });
    }
    const cap = settings?.maxDaily;
    if (cap) {
      const now = teacherDayCount(after, teacherId, day);
      if (now > cap && now > teacherDayCount(before, teacherId, day)) {
        out.push({ code: 'teacher-daily-cap', message: `${name} ${dayName(day)} günü en çok ${cap} derse girebilir.`, at, cells: [at], teacherId });
      }
    }
  }

  if (item) {
    for (const roomId of itemRooms(item)) {
      const clash = others.filter((s) => {
        const other = itemAt(after, s.key, day, period);
        return !!other && itemRooms(other).includes(roomId);
      });
      if (clash.length > 0) {
        out.push({
          code: 'room-clash', message: `${roomName(after, roomId)} ${slot} saatinde ${clash.map((s) => sectionName(directory, s.key)).join(', ')} şubesinin dersinde kullanılıyor.`,
          at, cells: clash.map((s) => ({ sectionKey: s.key, day, period })), roomId,
        });
      }
    }
    const cap = item.maxPerDay >= 1 ? item.maxPerDay : 1;
    const now = itemCellsOnDay(after, at.sectionKey, item.id, day);
    if (now > cap && now > itemCellsOnDay(before, at.sectionKey, item.id, day)) {
      out.push({ code: 'subject-daily-cap', message: `${cell.subject} dersi ${dayName(day)} günü en çok ${cap} saat olabilir.`, at, cells: [at], subject: cell.subject });
    }
  }
  return out;
}

function dedupe(violations: readonly Violation[]): Violation[] {
  const seen = new Set<string>();
  return violations.filter((v) => {
    const key = [v.code, v.teacherId ?? '', v.roomId ?? '', v.at.day, v.at.period, v.code === 'subject-daily-cap' ? v.at.sectionKey : ''].join('\u001f');
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/** Applies the writes unless a changed slot is locked or the move check finds a violation. */
function commit(model: TimetableModel, directory: TimetableDirectory, actingKey: string, writes: readonly CellWrite[]): EditResult {
  const last = new Map<string, CellWrite>();
  for (const w of writes) last.set(`${w.sectionKey}\u001f${slotKey(w.day, w.period)}`, w);
  const changed: CellWrite[] = [];
  for (const w of last.values()) {
    const s = findSection(model, w.sectionKey);
    if (s && !sameCell(cellAt(s, w.day, w.period), w.cell)) changed.push(w);
  }
  changed.sort((a, b) => Number(b.sectionKey === actingKey) - Number(a.sectionKey === actingKey));
  const slots = changed.map(({ sectionKey, day, period }) => ({ sectionKey, day, period }));
  if (changed.length === 0) return unchanged(model);
  const locked = slots.find((s) => lockedAt(model, s));
  if (locked) return refused(model, [lockViolation(directory, locked, actingKey)], slots);
  const after = writeCells(model, writes);
  const violations = dedupe(changed.filter((w) => w.cell).flatMap((w) => moveCheck(after, model, directory, w)));
  return violations.length > 0 ? refused(model, violations, slots) : { ok: true, applied: true, model: after, violations: [], changed: slots };
}

/** Places a lesson at a slot; a shared lesson's representative goes to every branch of the lesson. */
export function placeLesson(model: TimetableModel, directory: TimetableDirectory, target: SectionSlot, lesson: LessonCell): EditResult {
  const section = findSection(model, target.sectionKey);
  if (!section) return unchanged(model);
  if (isLocked(section, target.day, target.period)) return refused(model, [lockViolation(directory, target, target.sectionKey)], [target]);
  const shared = sharedLessonOf(model, target.sectionKey, belongingItem(section.plan, lesson));
  const sets: CellWrite[] = [{ ...target, cell: lesson }];
  if (shared)
    for (const m of shared.members)
      if (m.sectionKey !== target.sectionKey) sets.push({ sectionKey: m.sectionKey, day: target.day, period: target.period, cell: itemCell(m.item) });
  const clears: CellWrite[] = [];
  for (const s of sets) {
    const sec = findSection(model, s.sectionKey);
    if (sec && cellAt(sec, s.day, s.period)) for (const l of linkedCells(model, s.sectionKey, s.day, s.period)) clears.push({ ...l, cell: null });
  }
  return commit(model, directory, target.sectionKey, [...clears, ...sets]);
}

/** Moves a lesson to another slot, swapping with what is there. */
export function moveCell(model: TimetableModel, directory: TimetableDirectory, from: SectionSlot, to: SectionSlot): EditResult {
  const fromSection = findSection(model, from.sectionKey);
  const toSection = findSection(model, to.sectionKey);
  if (!fromSection || !toSection) return unchanged(model);
  if (isLocked(fromSection, from.day, from.period)) return refused(model, [lockViolation(directory, from, from.sectionKey)], [from]);
  if (isLocked(toSection, to.day, to.period)) return refused(model, [lockViolation(directory, to, from.sectionKey)], [to]);
  const a = cellAt(fromSection, from.day, from.period);
  const b = cellAt(toSection, to.day, to.period);
  const sameSlot = from.sectionKey === to.sectionKey && from.day === to.day && from.period === to.period;
  if (sameSlot || (!a && !b)) return unchanged(model);

  if (from.sectionKey !== to.sectionKey) {
    const linked = (s: SectionSlot, c: Cell) => (c ? linkedCells(model, s.sectionKey, s.day, s.period).length > 1 : false);
    if (linked(from, a) || linked(to, b)) {
      return refused(model, [{ code: 'shared-other-branch', message: 'Ortak ders başka bir şubeye taşınamaz; aynı şubede başka bir saate taşıyın.', at: from, cells: [from, to] }]);
    }
    return commit(model, directory, from.sectionKey, [{ ...from, cell: b }, { ...to, cell: a }]);
  }

  const branches = new Set([from.sectionKey]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const key of [...branches])
      for (const s of [from, to])
        for (const l of linkedCells(model, key, s.day, s.period))
          if (!branches.has(l.sectionKey)) {
            branches.add(l.sectionKey);
            grew = true;
          }
  }
  const writes: CellWrite[] = [];
  for (const key of branches) {
    const s = findSection(model, key)!;
    writes.push({ sectionKey: key, day: from.day, period: from.period, cell: cellAt(s, to.day, to.period) });
    writes.push({ sectionKey: key, day: to.day, period: to.period, cell: cellAt(s, from.day, from.period) });
  }
  return commit(model, directory, from.sectionKey, writes);
}

/** Clears a slot with its linked cells; no move check. */
export function clearCell(model: TimetableModel, directory: TimetableDirectory, at: SectionSlot): EditResult {
  const section = findSection(model, at.sectionKey);
  if (!section) return unchanged(model);
  if (isLocked(section, at.day, at.period)) return refused(model, [lockViolation(directory, at, at.sectionKey)], [at]);
  if (!cellAt(section, at.day, at.period)) return unchanged(model);
  const linked = linkedCells(model, at.sectionKey, at.day, at.period);
  const locked = linked.find((l) => lockedAt(model, l));
  if (locked) return refused(model, [lockViolation(directory, locked, at.sectionKey)], linked);
  return { ok: true, applied: true, model: writeCells(model, linked.map((l) => ({ ...l, cell: null }))), violations: [], changed: linked };
}

export interface DragTarget {
  readonly day: number;
  readonly period: number;
  readonly ok: boolean;
  readonly occupant: Cell;
  readonly violations: readonly Violation[];
  readonly changed: readonly SectionSlot[];
}

function everySlot(model: TimetableModel, sectionKey: string, fn: (at: SectionSlot) => EditResult): DragTarget[] {
  const section = findSection(model, sectionKey);
  const out: DragTarget[] = [];
  if (!section) return out;
  for (let day = 0; day < DAYS; day++)
    for (let period = 0; period < periodCount(model); period++) {
      const r = fn({ sectionKey, day, period });
      out.push({ day, period, ok: r.ok, occupant: cellAt(section, day, period), violations: r.violations, changed: r.changed });
    }
  return out;
}

/** Where a plan item may be dropped: the result of placing it at every slot. */
export function itemDragTargets(model: TimetableModel, directory: TimetableDirectory, sectionKey: string, itemId: string): DragTarget[] {
  const item = findSection(model, sectionKey)?.plan.find((i) => i.id === itemId);
  if (!item) return [];
  const lesson = itemCell(item);
  return everySlot(model, sectionKey, (at) => placeLesson(model, directory, at, lesson));
}

/** Where a placed cell may be dropped; its own slot is allowed and affects its linked cells. */
export function cellDragTargets(model: TimetableModel, directory: TimetableDirectory, from: SectionSlot): DragTarget[] {
  return everySlot(model, from.sectionKey, (at) =>
    at.day === from.day && at.period === from.period
      ? { ok: true, applied: false, model, violations: [], changed: linkedCells(model, from.sectionKey, from.day, from.period) }
      : moveCell(model, directory, from, at),
  );
}

/** For a selected slot: each plan item's first violation when placed there (null when it can be placed). */
export function blockedReasons(model: TimetableModel, directory: TimetableDirectory, at: SectionSlot): Map<string, string | null> {
  const out = new Map<string, string | null>();
  for (const item of findSection(model, at.sectionKey)?.plan ?? []) {
    const r = placeLesson(model, directory, at, itemCell(item));
    out.set(item.id, r.violations[0]?.message ?? null);
  }
  return out;
}
