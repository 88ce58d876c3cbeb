// Turns the timetable model into the engine's integer instance (layout in engine/README.md): units and their
// skip reasons, kept and mirrored cells, resources with their occupancy and limits, `need` and `evenCap`.
import { belongingItem, cellTeachers, itemBySignature, itemCell, itemRooms, itemSignature, itemTeachers, sharedLessonOf } from '../derived';
import { DAYS, findSection, periodCount } from '../grid';

const sectionOf = (b: { model: TimetableModel }, key: string) => findSection(b.model, key)!;
import type { Cell, Grid, LessonCell, PlanItem, TimetableDirectory, TimetableModel } from '../types';
import type { SkipReason, SolverOptions, SolverWeights } from './types';

export const INSTANCE_MAGIC = 0x54544931;
export const INSTANCE_VERSION = 1;
export const NO_LIMIT = 32767;
/** Weekly hours and kept hours a day beyond these cannot be meant; the engine refuses larger counts. */
const MAX_HOURS = 1 << 20;
const MAX_KEPT_PER_DAY = 1024;
/** Branches handled per stage of building (a stage runs once per solve, so it is not optimised code). */
const SECTIONS_PER_STAGE = 16;

const CELL_FREE = -1;
const CELL_LOCKED_EMPTY = -2;
const CELL_FOREIGN = -3;
const UNAVAILABLE = 1;
const KEPT_BUSY = 2;

export const DEFAULT_WEIGHTS: Readonly<SolverWeights> = {
  sectionGap: 100,
  lateStart: 40,
  dailyBalance: 6,
  blockSplit: 30,
  scatter: 20,
  adjacentDays: 4,
  teacherGap: 6,
  consecutive: 15,
};
const WEIGHT_ORDER: readonly (keyof SolverWeights)[] = [
  'sectionGap', 'lateStart', 'dailyBalance', 'blockSplit', 'scatter', 'adjacentDays', 'teacherGap', 'consecutive',
];
const SKIP_CODES: Readonly<Record<SkipReason, number>> = {
  'teacher-missing': 1,
  'teacher-inactive': 2,
  'shared-mismatch': 3,
  'shared-blocked': 4,
};

export interface UnitMember {
  readonly sectionKey: string;
  readonly item: PlanItem;
  readonly cell: LessonCell;
}

export interface InstanceUnit {
  /** Every branch of the lesson (several for a shared lesson), filled or not. */
  readonly members: readonly UnitMember[];
  /** Engine branch indices of the members being filled. */
  readonly branches: number[];
  readonly shared: boolean;
  readonly hours: number;
  need: number;
  readonly maxPerDay: number;
  readonly block: boolean;
  skip: SkipReason | null;
  /** The teacher a `teacher-missing` or `teacher-inactive` skip names. */
  skipTeacherId?: string;
  readonly teacherIds: string[];
  readonly roomIds: string[];
  /** Slots (day * 1024 + period) of kept cells matched to the unit. */
  readonly keptSlots: number[];
  readonly keptDay: number[];
}

export interface SolverInstance {
  readonly ints: Int32Array;
  readonly floats: Float64Array;
  readonly model: TimetableModel;
  readonly directory: TimetableDirectory;
  readonly periods: number;
  readonly workDays: readonly number[];
  /** Section keys of the filled branches, in engine order. */
  readonly branchKeys: readonly string[];
  readonly units: readonly InstanceUnit[];
  readonly resources: readonly { kind: 'teacher' | 'room'; id: string }[];
  /** Per filled branch: the grid of the cells it keeps (all else empty), as wide as its grid. */
  readonly keptGrids: ReadonlyMap<string, Grid>;
  /** Per filled branch: slot → unit of a shared lesson's mirrored cell. */
  readonly mirrored: ReadonlyMap<string, ReadonlyMap<number, number>>;
  readonly totalHours: number;
  readonly fixedHours: number;
  readonly seed: number;
}

function whole(value: number | null | undefined, fallback: number, min: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? Math.max(min, Math.floor(value)) : fallback;
}

function limitOf(value: number | null | undefined): number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? Math.min(NO_LIMIT, Math.floor(value)) : 0;
}

interface Building {
  readonly model: TimetableModel;
  readonly directory: TimetableDirectory;
  readonly filled: ReadonlySet<string>;
  readonly branchIndex: Map<string, number>;
  readonly units: InstanceUnit[];
  /** Per plan item: its unit, for matching kept cells through the item they belong to. */
  readonly itemUnit: Map<PlanItem, number>;
}

function newUnit(b: Building, members: UnitMember[], item: PlanItem, skip: SkipReason | null): number {
  const unit: InstanceUnit = {
    members,
    branches: members.filter((m) => b.filled.has(m.sectionKey)).map((m) => b.branchIndex.get(m.sectionKey)!),
    shared: members.length > 1,
    hours: Math.min(MAX_HOURS, whole(item.weeklyHours, 0, 0)),
    need: 0,
    maxPerDay: Math.min(NO_LIMIT, whole(item.maxPerDay, 1, 1)),
    block: item.block !== false,
    skip,
    teacherIds: itemTeachers(item),
    roomIds: itemRooms(item),
    keptSlots: [],
    keptDay: Array<number>(DAYS).fill(0),
  };
  if (!unit.skip) {
    for (const id of unit.teacherIds) {
      const teacher = b.directory.teachers.get(id);
      if (!teacher || !teacher.active) {
        unit.skip = teacher ? 'teacher-inactive' : 'teacher-missing';
        unit.skipTeacherId = id;
        break;
      }
    }
  }
  b.units.push(unit);
  const index = b.units.length - 1;
  for (const m of members) b.itemUnit.set(m.item, index);
  return index;
}

// Units in branch order, then plan order; a consistent shared lesson once, at its first representative.
function* buildUnits(b: Building): Generator<void, void> {
  const sharedDone = new Set<string>();
  const extraHours = new Map<number, number>();
  for (const [n, section] of b.model.sections.entries()) {
    if (n > 0 && n % SECTIONS_PER_STAGE === 0) yield;
    const filled = b.filled.has(section.key);
    for (const item of section.plan) {
      if (!item.subject.trim()) continue;
      const shared = sharedLessonOf(b.model, section.key, item);
      if (shared?.consistent) {
        if (sharedDone.has(shared.id)) continue;
        const members = shared.members.map((m) => ({ sectionKey: m.sectionKey, item: m.item, cell: itemCell(m.item) }));
        if (!members.some((m) => b.filled.has(m.sectionKey))) continue;
        sharedDone.add(shared.id);
        const blocked = members.some((m) => !b.filled.has(m.sectionKey));
        // where an earlier row of a branch has the same lesson, cells there belong to that row, not to the share
        const shadowed = shared.members.some((m) => itemBySignature(sectionOf(b, m.sectionKey).plan, itemSignature(m.item)) !== m.item);
        const u = newUnit(b, members, item, shadowed ? 'shared-mismatch' : null);
        if (blocked && !b.units[u]!.skip) b.units[u]!.skip = 'shared-blocked';
        continue;
      }
      if (!filled) continue;
      const member = { sectionKey: section.key, item, cell: itemCell(item) };
      if (shared) {
        newUnit(b, [member], item, 'shared-mismatch');
        continue;
      }
      const first = itemBySignature(section.plan, itemSignature(item))!;
      const earlier = first === item ? undefined : b.itemUnit.get(first);
      if (earlier !== undefined && !b.units[earlier]!.shared) {
        extraHours.set(earlier, (extraHours.get(earlier) ?? 0) + whole(item.weeklyHours, 0, 0));
        b.itemUnit.set(item, earlier);
        continue;
      }
      // a second row of a shared lesson's lesson in the same branch: its cells would count as the share's
      newUnit(b, [member], item, earlier !== undefined ? 'shared-mismatch' : null);
    }
  }
  for (const [u, hours] of extraHours) {
    const unit = b.units[u]!;
    b.units[u] = { ...unit, hours: Math.min(MAX_HOURS, unit.hours + hours) };
  }
}

export function buildSolverInstance(model: TimetableModel, directory: TimetableDirectory, options: SolverOptions = {}): SolverInstance {
  const stages = solverInstanceStages(model, directory, options);
  for (;;) {
    const next = stages.next();
    if (next.done) return next.value;
  }
}

/** The same work in stages of a few branches each, so that a caller can spread it over slices of the screen's time. */
export function* solverInstanceStages(
  model: TimetableModel,
  directory: TimetableDirectory,
  options: SolverOptions = {},
): Generator<void, SolverInstance> {
  const P = Math.min(64, periodCount(model));
  const slots = DAYS * P;
  const workDays = [...new Set(model.settings.workDays)].filter((d) => Number.isInteger(d) && d >= 0 && d < DAYS).sort((a, b) => a - b);
  const workDay = new Set(workDays);
  const chosen = options.sectionKeys ? new Set(options.sectionKeys) : null;
  const filledSections = model.sections.filter((s) => !chosen || chosen.has(s.key));
  const b: Building = {
    model,
    directory,
    filled: new Set(filledSections.map((s) => s.key)),
    branchIndex: new Map(filledSections.map((s, i) => [s.key, i])),
    units: [],
    itemUnit: new Map(),
  };
  yield* buildUnits(b);
  yield;

  // Resources: the teachers and rooms of the units.
  const resources: { kind: 'teacher' | 'room'; id: string }[] = [];
  const resourceIndex = new Map<string, number>();
  const resourceOf = (kind: 'teacher' | 'room', id: string) => {
    const key = `${kind}:${id}`;
    let r = resourceIndex.get(key);
    if (r === undefined) {
      r = resources.length;
      resources.push({ kind, id });
      resourceIndex.set(key, r);
    }
    return r;
  };
  const unitResources = b.units.map((u) => [
    ...u.teacherIds.map((id) => resourceOf('teacher', id)),
    ...u.roomIds.map((id) => resourceOf('room', id)),
  ]);
  const flags = resources.map(() => new Uint8Array(slots));
  const keptBusy = resources.map(() => new Set<string>());
  const markBusy = (r: number | undefined, day: number, period: number) => {
    if (r === undefined) return;
    keptBusy[r]!.add(`${day}:${period}`);
    if (period < P) flags[r]![day * P + period]! |= KEPT_BUSY;
  };

  // Kept cells: matched cells count once per unit and slot; unmatched ones still occupy their teachers and rooms.
  const cells = filledSections.map(() => new Int32Array(slots).fill(CELL_FREE));
  const keptGrids = new Map<string, Grid>();
  let fixedHours = 0;
  for (const [n, section] of model.sections.entries()) {
    if (n > 0 && n % SECTIONS_PER_STAGE === 0) yield;
    const branch = b.branchIndex.get(section.key);
    const keepAll = branch === undefined || options.mode === 'fill';
    const kept: Cell[][] = section.grid.map((row) => Array<Cell>(row.length).fill(null));
    const locks = new Set(section.locks.map((l) => l.day * 1024 + l.period));
    section.grid.forEach((row, day) =>
      row.forEach((cell, period) => {
        const locked = locks.has(day * 1024 + period);
        const inGrid = period < P;
        if (!cell) {
          if (locked && inGrid && branch !== undefined) cells[branch]![day * P + period] = CELL_LOCKED_EMPTY;
          return;
        }
        if (!keepAll && !locked) return;
        kept[day]![period] = cell;
        if (branch !== undefined) fixedHours++;
        const owner = belongingItem(section.plan, cell);
        const u = owner ? b.itemUnit.get(owner) : undefined;
        if (u !== undefined) {
          const unit = b.units[u]!;
          if (branch !== undefined && inGrid) cells[branch]![day * P + period] = u;
          const key = day * 1024 + period;
          if (!unit.keptSlots.includes(key)) {
            unit.keptSlots.push(key);
            unit.keptDay[day]!++;
            for (const r of unitResources[u]!) markBusy(r, day, period);
          }
        } else {
          if (branch !== undefined && inGrid) cells[branch]![day * P + period] = CELL_FOREIGN;
          for (const id of cellTeachers(cell)) markBusy(resourceIndex.get(`teacher:${id}`), day, period);
          for (const id of owner ? itemRooms(owner) : []) markBusy(resourceIndex.get(`room:${id}`), day, period);
        }
      }),
    );
    if (branch !== undefined) keptGrids.set(section.key, kept);
  }

  // A shared lesson's kept hour is mirrored into its other filled branches where that slot is free and usable.
  const mirrored = new Map<string, Map<number, number>>();
  b.units.forEach((unit, u) => {
    if (!unit.shared) return;
    for (const key of unit.keptSlots) {
      const day = Math.floor(key / 1024);
      const period = key % 1024;
      if (!workDay.has(day) || period >= P) continue;
      for (const branch of unit.branches) {
        const at = day * P + period;
        if (cells[branch]![at] !== CELL_FREE) continue;
        cells[branch]![at] = u;
        const sectionKey = filledSections[branch]!.key;
        (mirrored.get(sectionKey) ?? mirrored.set(sectionKey, new Map()).get(sectionKey)!).set(at, u);
      }
    }
  });

  let totalHours = 0;
  for (const unit of b.units) {
    unit.need = Math.max(0, unit.hours - unit.keptSlots.length);
    totalHours += unit.need;
  }

  yield;

  // Teacher settings: unavailability and limits.
  const resourceRecords = resources.map((res, r) => {
    const settings = res.kind === 'teacher' ? model.teachers[res.id] : undefined;
    for (const slot of settings?.unavailable ?? []) {
      if (slot.day >= 0 && slot.day < DAYS && slot.period >= 0 && slot.period < P) flags[r]![slot.day * P + slot.period]! |= UNAVAILABLE;
    }
    const keptDay = Array<number>(DAYS).fill(0);
    for (const key of keptBusy[r]!) keptDay[Number(key.split(':')[0])]!++;
    return { kind: res.kind === 'teacher' ? 0 : 1, daily: limitOf(settings?.maxDaily) || NO_LIMIT, consecutive: limitOf(settings?.consecutiveLessons), keptDay };
  });

  const H = totalHours;
  const maxRepairSteps = whole(options.maxRepairSteps, 200_000, 0);
  const repairStagnation = whole(options.repairStagnation, Math.max(4000, 40 * H), 0);
  const maxImproveSteps = whole(options.maxImproveSteps, Math.min(1_000_000, Math.max(60_000, 600 * H)), 0);
  const improveStagnation = whole(options.improveStagnation, Math.max(20_000, Math.floor(0.15 * maxImproveSteps)), 0);
  const seed = whole(options.seed, 1, -Infinity) >>> 0;
  const cap = (n: number) => Math.min(n, 0x7fffffff);

  let size = 12 + cells.length * slots + resources.length * (3 + DAYS + slots);
  for (const [u, unit] of b.units.entries()) size += 2 + unit.branches.length + unitResources[u]!.length + 7 + DAYS;
  const ints = new Int32Array(size);
  let at = 0;
  const put = (...values: number[]) => {
    for (const v of values) ints[at++] = v;
  };
  const putAll = (values: readonly number[]) => {
    for (const v of values) ints[at++] = v;
  };
  const putKept = (perDay: readonly number[]) => {
    for (const v of perDay) ints[at++] = Math.min(v, MAX_KEPT_PER_DAY);
  };
  put(INSTANCE_MAGIC, INSTANCE_VERSION, P, workDays.reduce((m, d) => m | (1 << d), 0), filledSections.length, resources.length, b.units.length);
  put(seed | 0, cap(maxRepairSteps), cap(repairStagnation), cap(maxImproveSteps), cap(improveStagnation));
  for (const row of cells) {
    ints.set(row, at);
    at += slots;
  }
  resourceRecords.forEach((res, r) => {
    put(res.kind, res.daily, res.consecutive);
    putKept(res.keptDay);
    ints.set(flags[r]!, at);
    at += slots;
  });
  b.units.forEach((unit, u) => {
    const evenCap = workDays.length === 0 ? 1 : Math.max(1, Math.ceil(unit.hours / workDays.length));
    ints[at++] = unit.branches.length;
    putAll(unit.branches);
    ints[at++] = unitResources[u]!.length;
    putAll(unitResources[u]!);
    put(unit.maxPerDay, unit.block ? 1 : 0, unit.hours, unit.need, evenCap, unit.skip ? SKIP_CODES[unit.skip] : 0);
    put(unit.skip === 'shared-blocked' ? 0 : 1);
    putKept(unit.keptDay);
  });
  const weights = { ...DEFAULT_WEIGHTS, ...options.weights };
  const temperature = typeof options.temperature === 'number' && Number.isFinite(options.temperature) ? options.temperature : 12;
  const floats = [...WEIGHT_ORDER.map((w) => (Number.isFinite(weights[w]) ? weights[w] : DEFAULT_WEIGHTS[w])), temperature];

  return {
    ints,
    floats: Float64Array.from(floats),
    model,
    directory,
    periods: P,
    workDays,
    branchKeys: filledSections.map((s) => s.key),
    units: b.units,
    resources,
    keptGrids,
    mirrored,
    totalHours,
    fixedHours,
    seed,
  };
}
