// The settings step's decisions: what a change would leave behind, and how entries are read.
import type { RoomLoad } from '../stats';
import type { TimetableModel } from '../types';

/** Lessons on a day, over every branch. */
export const lessonsOnDay = (model: TimetableModel, day: number): number =>
  model.sections.reduce((n, s) => n + (s.grid[day]?.filter(Boolean).length ?? 0), 0);

/** Lessons in the periods a lower daily count would drop. */
export const lessonsFromPeriod = (model: TimetableModel, count: number): number =>
  model.sections.reduce((n, s) => n + s.grid.reduce((m, row) => m + row.slice(count).filter(Boolean).length, 0), 0);

/** A number entry of at most `digits` digits: anything else is dropped, empty counts as 0. */
export function readCount(text: string, digits: number): number {
  const kept = text.replace(/\D/g, '').slice(0, digits);
  return kept === '' ? 0 : Number(kept);
}

export const MAX_DAILY_PERIODS = 16;

/** "Henüz derse bağlanmadı" or "<n> derste · haftada <planned> / <capacity> saat". */
export function roomUseText(load: RoomLoad | undefined): string {
  if (!load || load.items === 0) return 'Henüz derse bağlanmadı';
  return `${load.items} derste · haftada ${load.planned} / ${load.capacity} saat`;
}

/** Plan rows (or their parts) that use a room. */
export const planRowsUsingRoom = (model: TimetableModel, roomId: string): number =>
  model.sections.reduce((n, s) => n + s.plan.filter((i) => i.roomId === roomId || i.groups?.some((g) => g.roomId === roomId)).length, 0);
