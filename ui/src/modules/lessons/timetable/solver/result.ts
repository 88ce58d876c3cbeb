// Reads the engine's result buffers back into grids, unplaced lessons with their reasons, score and stats.
import { cellTeachers } from '../derived';
import { shapeGrid } from '../grid';
import type { Cell, Grid } from '../types';
import type { InstanceUnit, SolverInstance } from './instance';
import { skipReason, sharedCellBlockedReason, slotReason, type SlotFinding } from './reasons';
import type { SolverResult, UnplacedEntry } from './types';

export const RESULT_MAGIC = 0x54545231;
export const RESULT_VERSION = 1;
const HEADER = 10;
const CAUSES = ['', 'teacher-unavailable', 'teacher-busy', 'room-busy', 'subject-daily-cap', 'teacher-daily-cap', 'interrupted'] as const;

export class SolverResultError extends Error {}

const round2 = (n: number) => Math.round(n * 100) / 100;

interface Decoded {
  occupants: Int32Array;
  placed: Int32Array;
  findings: Map<number, { slot: number; code: number; resources: number[] }[]>;
}

function read(instance: SolverInstance, ints: Int32Array): Decoded {
  const B = instance.branchKeys.length;
  const U = instance.units.length;
  const slots = 7 * instance.periods;
  if (ints.length < HEADER || ints[0] !== RESULT_MAGIC || ints[1] !== RESULT_VERSION || ints[7] !== B || ints[8] !== instance.periods || ints[9] !== U) {
    throw new SolverResultError('Çözücünün sonucu bu programla eşleşmiyor.');
  }
  let at = HEADER;
  const occupants = ints.subarray(at, (at += B * slots));
  const placed = new Int32Array(U);
  for (let u = 0; u < U; u++, at += 2) placed[u] = ints[at + 1]!;
  const findings = new Map<number, { slot: number; code: number; resources: number[] }[]>();
  const count = ints[at++]!;
  for (let i = 0; i < count; i++) {
    const unit = ints[at++]!;
    const n = ints[at++]!;
    const list: { slot: number; code: number; resources: number[] }[] = [];
    for (let k = 0; k < n; k++) {
      const slot = ints[at++]!;
      const code = ints[at++]!;
      const m = ints[at++]!;
      list.push({ slot, code, resources: Array.from(ints.subarray(at, (at += m))) });
    }
    findings.set(unit, list);
  }
  if (at !== ints.length) throw new SolverResultError('Çözücünün sonucu eksik ya da bozuk.');
  return { occupants, placed, findings };
}

function buildGrids(instance: SolverInstance, occupants: Int32Array): Map<string, Cell[][]> {
  const P = instance.periods;
  const slots = 7 * P;
  const grids = new Map<string, Cell[][]>();
  instance.branchKeys.forEach((key, b) => {
    const grid = instance.keptGrids.get(key)!.map((row) => [...row]);
    for (let s = 0; s < slots; s++) {
      const u = occupants[b * slots + s]!;
      const day = Math.floor(s / P);
      const period = s % P;
      if (u < 0 || grid[day]![period]) continue;
      grid[day]![period] = instance.units[u]!.members.find((m) => m.sectionKey === key)!.cell;
    }
    grids.set(key, grid);
  });
  return grids;
}

export function decodeSolverResult(instance: SolverInstance, ints: Int32Array, floats: Float64Array): SolverResult {
  const { model, directory } = instance;
  const { occupants, placed, findings } = read(instance, ints);
  const P = instance.periods;
  const slots = 7 * P;
  const grids = buildGrids(instance, occupants);
  const gridOf = (key: string): Grid => grids.get(key) ?? model.sections.find((s) => s.key === key)?.grid ?? [];
  const branchOf = new Map(instance.branchKeys.map((k, i) => [k, i]));

  const teacherBranchesAt = (teacherId: string, day: number, period: number, own: ReadonlySet<string>) =>
    model.sections
      .filter((s) => !own.has(s.key))
      .filter((s) => {
        const cell = gridOf(s.key)[day]?.[period];
        return cell ? cellTeachers(cell).includes(teacherId) : false;
      })
      .map((s) => s.key);
  const dailyLimitOf = (id: string) => Math.floor(model.teachers[id]?.maxDaily ?? Infinity);

  const unplaced: UnplacedEntry[] = [];
  let placedHours = 0;
  instance.units.forEach((unit: InstanceUnit, u) => {
    placedHours += placed[u]!;
    const own = new Set(unit.members.map((m) => m.sectionKey));
    const outside = unit.members.filter((m) => !branchOf.has(m.sectionKey)).map((m) => m.sectionKey);
    const filledMembers = unit.members.filter((m) => branchOf.has(m.sectionKey));
    for (const member of filledMembers) {
      const b = branchOf.get(member.sectionKey)!;
      let occupied = 0;
      for (let s = 0; s < slots; s++) if (occupants[b * slots + s] === u) occupied++;
      const missing = unit.shared ? unit.hours - occupied : unit.need - placed[u]!;
      if (missing <= 0) continue;
      const context = { model, directory, unit, sectionKey: member.sectionKey, missing, outside };
      let explained;
      if (unit.skip) {
        explained = skipReason(context);
      } else if (unit.need - placed[u]! <= 0) {
        explained = sharedCellBlockedReason(context);
      } else {
        const list: SlotFinding[] = (findings.get(u) ?? []).map((f) => {
          const day = Math.floor(f.slot / P);
          const period = f.slot % P;
          const ids = f.resources.map((r) => instance.resources[r]!.id);
          const code = CAUSES[f.code] as SlotFinding['code'];
          const sections = code === 'teacher-busy' ? [...new Set(ids.flatMap((id) => teacherBranchesAt(id, day, period, own)))] : undefined;
          return { day, period, code, ids, sections };
        });
        explained = slotReason(context, list, dailyLimitOf);
      }
      const teacherId = unit.teacherIds[0] ?? null;
      unplaced.push({
        sectionKey: member.sectionKey,
        planItemId: member.item.id,
        subject: member.cell.subject,
        teacherId,
        hours: missing,
        ...(unit.shared ? { sharedSections: unit.members.map((m) => m.sectionKey) } : {}),
        reason: explained.reason,
        causes: explained.causes,
      });
    }
  });

  const out: Record<string, Grid> = {};
  for (const [key, grid] of grids) out[key] = shapeGrid(grid, P);
  const [constructSteps, repairSteps, improveSteps] = [ints[4]!, ints[5]!, ints[6]!];
  return {
    grids: out,
    unplaced,
    score: {
      total: round2(floats[0]!),
      sectionGaps: floats[1]!,
      lateStarts: floats[2]!,
      dailyImbalance: round2(floats[3]!),
      blockSplits: floats[4]!,
      scatter: floats[5]!,
      adjacentDays: floats[6]!,
      teacherGaps: floats[7]!,
      consecutiveOver: floats[8]!,
    },
    stats: {
      seed: instance.seed,
      sections: instance.branchKeys.length,
      totalHours: instance.totalHours,
      placedHours,
      unplacedHours: instance.totalHours - placedHours,
      fixedHours: instance.fixedHours,
      constructSteps,
      repairSteps,
      improveSteps,
      steps: constructSteps + repairSteps + improveSteps,
      complete: placedHours === instance.totalHours,
      cancelled: ints[3] === 1,
    },
  };
}
