// Statistics the builder shows: per branch, per teacher, per room, and the totals sentence.
import { belongingItem, cellSignature, itemAt, itemRooms, sharedLessonOf } from './derived';
import { findSection, periodCount } from './grid';
import { availableHours, hoursOf, plannedLoads, teacherSettingsOf, teacherSlots, trCollator } from './loads';
import type { LessonCell, PlanItem, SectionSlot, TimetableModel } from './types';

export interface ItemStatus {
  readonly item: PlanItem;
  readonly placed: number;
  readonly target: number;
  readonly missing: number;
  readonly extra: number;
  readonly cells: readonly SectionSlot[];
}

export interface OffPlanGroup {
  readonly cell: LessonCell;
  readonly count: number;
  readonly cells: readonly SectionSlot[];
}

export interface SectionStatus {
  readonly sectionKey: string;
  readonly items: readonly ItemStatus[];
  readonly offPlan: readonly OffPlanGroup[];
  readonly placedTotal: number;
  readonly targetTotal: number;
  readonly missingTotal: number;
  readonly capacity: number;
  readonly complete: boolean;
}

export function sectionStatus(model: TimetableModel, sectionKey: string): SectionStatus {
  const s = findSection(model, sectionKey);
  const capacity = periodCount(model) * model.settings.workDays.length;
  const cellsOf = new Map<PlanItem, SectionSlot[]>((s?.plan ?? []).map((i) => [i, []]));
  const off = new Map<string, { cell: LessonCell; cells: SectionSlot[] }>();
  let placedTotal = 0;
  s?.grid.forEach((row, day) =>
    row.forEach((cell, period) => {
      if (!cell) return;
      placedTotal++;
      const at = { sectionKey, day, period };
      const item = belongingItem(s.plan, cell);
      if (item) cellsOf.get(item)!.push(at);
      else {
        const sig = cellSignature(cell);
        (off.get(sig) ?? off.set(sig, { cell, cells: [] }).get(sig)!).cells.push(at);
      }
    }),
  );
  const items = [...cellsOf].map(([item, cells]) => {
    const target = hoursOf(item);
    return { item, placed: cells.length, target, missing: Math.max(0, target - cells.length), extra: Math.max(0, cells.length - target), cells };
  });
  const offPlan = [...off.values()].map((g) => ({ cell: g.cell, count: g.cells.length, cells: g.cells }));
  const targetTotal = items.reduce((a, i) => a + i.target, 0);
  const missingTotal = items.reduce((a, i) => a + i.missing, 0);
  const complete = missingTotal === 0 && items.every((i) => i.extra === 0) && offPlan.length === 0;
  return { sectionKey, items, offPlan, placedTotal, targetTotal, missingTotal, capacity, complete };
}

export interface TeacherLoad {
  readonly teacherId: string;
  /** Distinct slots in the grids. */
  readonly assigned: number;
  readonly planned: number;
  readonly weeklyLimit: number | null;
  readonly maxDaily: number | null;
  /** Distinct periods per day, Monday to Sunday. */
  readonly perDay: readonly number[];
  readonly unavailableCount: number;
  readonly availableCount: number;
  readonly overLimit: boolean;
  readonly overloaded: boolean;
  readonly sectionKeys: readonly string[];
}

export function teacherLoads(model: TimetableModel, teacherIds?: readonly string[]): TeacherLoad[] {
  const loads = plannedLoads(model);
  const slots = teacherSlots(model);
  const C = periodCount(model);
  const D = model.settings.workDays;
  const ids = teacherIds ?? [...new Set([...slots.keys(), ...loads.teachers.keys()])].sort(trCollator.compare);
  return ids.map((teacherId) => {
    const settings = teacherSettingsOf(model, teacherId);
    const mine = slots.get(teacherId) ?? new Map<string, SectionSlot[]>();
    const perDay = Array<number>(7).fill(0);
    const sections = new Set(loads.teacherSections.get(teacherId) ?? []);
    for (const [k, cells] of mine) {
      perDay[Number(k.split(':')[0])]!++;
      for (const c of cells) sections.add(c.sectionKey);
    }
    const assigned = mine.size;
    const planned = loads.teachers.get(teacherId) ?? 0;
    const weeklyLimit = settings?.weeklyHours ?? null;
    const availableCount = availableHours(model, teacherId);
    const overLimit = weeklyLimit !== null && (assigned > weeklyLimit || planned > weeklyLimit);
    return {
      teacherId, assigned, planned, weeklyLimit, maxDaily: settings?.maxDaily ?? null, perDay,
      unavailableCount: (settings?.unavailable ?? []).filter((u) => D.includes(u.day) && u.period < C).length,
      availableCount, overLimit, overloaded: overLimit || planned > availableCount,
      sectionKeys: model.sections.map((s) => s.key).filter((k) => sections.has(k)),
    };
  });
}

export interface RoomLoad {
  readonly roomId: string;
  readonly assigned: number;
  readonly planned: number;
  readonly capacity: number;
  readonly overCapacity: boolean;
  /** Plan items that use the room. */
  readonly items: number;
}

export function roomLoads(model: TimetableModel): RoomLoad[] {
  const loads = plannedLoads(model);
  const used = new Map<string, Set<string>>();
  for (const s of model.sections)
    s.grid.forEach((row, day) =>
      row.forEach((_, period) => {
        const item = itemAt(model, s.key, day, period);
        for (const r of item ? itemRooms(item) : []) (used.get(r) ?? used.set(r, new Set()).get(r)!).add(`${day}:${period}`);
      }),
    );
  const capacity = periodCount(model) * model.settings.workDays.length;
  return model.settings.rooms.map((room) => {
    const planned = loads.rooms.get(room.id) ?? 0;
    return { roomId: room.id, assigned: used.get(room.id)?.size ?? 0, planned, capacity, overCapacity: planned > capacity, items: loads.roomItems.get(room.id) ?? 0 };
  });
}

export interface Totals {
  readonly sections: number;
  readonly target: number;
  readonly missing: number;
  readonly placed: number;
  /** Filled cells. */
  readonly filled: number;
  readonly hasShared: boolean;
}

export function totals(model: TimetableModel, sectionKeys?: readonly string[]): Totals {
  const keys = sectionKeys ?? model.sections.map((s) => s.key);
  let target = 0;
  let missing = 0;
  let filled = 0;
  let sections = 0;
  let hasShared = false;
  for (const key of keys) {
    const s = findSection(model, key);
    if (!s) continue;
    const status = sectionStatus(model, key);
    sections++;
    target += status.targetTotal;
    missing += status.missingTotal;
    filled += status.placedTotal;
    hasShared ||= s.plan.some((i) => sharedLessonOf(model, key, i));
  }
  return { sections, target, missing, placed: target - missing, filled, hasShared };
}

export const SHARED_COUNT_NOTE = 'Ortak dersler, dersi alan her şube için ayrı sayılır.';

/** The totals sentence; the shared note follows when shared lessons exist. */
export function totalsSentence(t: Totals, prefix = 'Plandaki'): string {
  const main =
    t.target === 0
      ? 'Henüz ders planı yok.'
      : t.missing === 0
        ? `${prefix} ${t.target} ders saatinin tamamı yerleşti.`
        : `${prefix} ${t.target} ders saatinden ${t.missing} saat yerleşmedi (${t.placed} saat yerleşti).`;
  return t.hasShared ? `${main} ${SHARED_COUNT_NOTE}` : main;
}
