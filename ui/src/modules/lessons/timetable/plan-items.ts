// Plan items: normal form, new items and ids.
import { joinPartSubjects } from './derived';
import { largestNumberedId } from './grid';
import type { PlanItem, PlanPart } from './types';

export type PlanItemInput = {
  readonly id: string;
  readonly subject?: unknown;
  readonly teacherId?: unknown;
  readonly weeklyHours?: unknown;
  readonly maxPerDay?: unknown;
  readonly block?: unknown;
  readonly roomId?: unknown;
  readonly sharedId?: unknown;
  readonly groups?: unknown;
};

export function textOrNull(value: unknown): string | null {
  const text = typeof value === 'number' && Number.isFinite(value) ? String(value) : typeof value === 'string' ? value.trim() : '';
  return text ? text : null;
}

function wholeAtLeast(value: unknown, min: number, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? Math.max(min, Math.floor(value)) : fallback;
}

function normalizePart(raw: unknown): PlanPart {
  const p = (raw ?? {}) as Record<string, unknown>;
  const roomId = textOrNull(p.roomId);
  return { subject: typeof p.subject === 'string' ? p.subject : '', teacherId: textOrNull(p.teacherId), ...(roomId ? { roomId } : {}) };
}

/**
 * The normal form of an item: whole hours, a split item's subject and teacher taken from its parts (and no
 * item-level room), a parts list of fewer than two dropped. A most-per-day of 0 is kept so the plan check can
 * point at it; only a missing value falls back to 2.
 */
export function normalizePlanItem(input: PlanItemInput): PlanItem {
  const parts = Array.isArray(input.groups) && input.groups.length >= 2 ? input.groups.map(normalizePart) : null;
  const sharedId = textOrNull(input.sharedId);
  const roomId = parts ? null : textOrNull(input.roomId);
  return {
    id: input.id,
    subject: parts ? joinPartSubjects(parts) : typeof input.subject === 'string' ? input.subject : '',
    teacherId: parts ? parts[0]!.teacherId : textOrNull(input.teacherId),
    weeklyHours: wholeAtLeast(input.weeklyHours, 0, 0),
    maxPerDay: wholeAtLeast(input.maxPerDay, 0, 2),
    block: typeof input.block === 'boolean' ? input.block : true,
    ...(roomId ? { roomId } : {}),
    ...(sharedId ? { sharedId } : {}),
    ...(parts ? { groups: parts } : {}),
  };
}

export function nextPlanItemId(plan: readonly PlanItem[]): string {
  return `p${largestNumberedId(plan.map((i) => i.id), 'p') + 1}`;
}

export function newPlanItem(id: string): PlanItem {
  return { id, subject: '', teacherId: null, weeklyHours: 1, maxPerDay: 2, block: true };
}
