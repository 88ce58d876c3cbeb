import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { dropOrphanSharedIds, itemCell } from './derived';
import * as edits from './edits';
import { periodCount } from './grid';
import { clearCell, moveCell, placeLesson } from './placement';
import { directory, makeModel, type SectionSpec } from './test-fixtures';
import type { TimetableModel } from './types';

const KEYS = ['5-1', '5-2', '6-1', '6-2'];
const subject = fc.constantFrom('Fen', 'FEN', 'Matematik', 'Tarih', '');
const teacher = fc.constantFrom(null, '1', '2', '4');

const item = fc.record(
  {
    subject,
    teacherId: teacher,
    weeklyHours: fc.integer({ min: 0, max: 4 }),
    maxPerDay: fc.integer({ min: 1, max: 3 }),
    block: fc.boolean(),
    roomId: fc.constantFrom('r1', 'r2'),
    sharedId: fc.constantFrom('s1', 's2'),
    groups: fc.array(fc.record({ subject, teacherId: teacher }), { minLength: 2, maxLength: 3 }),
  },
  { requiredKeys: ['subject', 'teacherId', 'weeklyHours', 'maxPerDay', 'block'] },
);
const slot = fc.tuple(fc.integer({ min: 0, max: 6 }), fc.integer({ min: 0, max: 6 }));
const section = (key: string): fc.Arbitrary<SectionSpec> =>
  fc.record({
    key: fc.constant(key),
    plan: fc.array(item, { maxLength: 4 }),
    cells: fc.array(fc.tuple(slot, subject, fc.constantFrom('', '1', '2')).map(([[d, p], s, t]) => [d, p, s, t] as [number, number, string, string]), { maxLength: 8 }),
    locks: fc.array(slot, { maxLength: 4 }),
  });
const model = fc
  .tuple(fc.subarray(KEYS, { minLength: 1 }), fc.integer({ min: 0, max: 6 }), fc.boolean())
  .chain(([keys, periods, limited]) =>
    fc.tuple(...keys.map(section)).map((sections) =>
      dropOrphanSharedIds(makeModel({ sections, periods, rooms: [{ id: 'r1', name: 'Lab' }], teachers: limited ? { '1': { maxDaily: 2 } } : {} })),
    ),
  );

type Edit = (m: TimetableModel) => TimetableModel;
const pick = <T,>(list: readonly T[], i: number): T | undefined => list[i % Math.max(1, list.length)];
const keyAt = (m: TimetableModel, i: number) => pick(m.sections, i)?.key ?? '5-1';
const itemAt = (m: TimetableModel, i: number, j: number) => pick(m.sections, i)?.plan[j % Math.max(1, pick(m.sections, i)!.plan.length)];
const n = fc.nat(20);
const at = (m: TimetableModel, i: number, d: number, p: number) => ({ sectionKey: keyAt(m, i), day: d % 7, period: p % 7 });

const edit: fc.Arbitrary<Edit> = fc.oneof(
  fc.tuple(n, n, n, n).map(([i, j, d, p]): Edit => (m) => {
    const it = itemAt(m, i, j);
    return it ? placeLesson(m, directory, at(m, i, d, p), itemCell(it)).model : m;
  }),
  fc.tuple(n, n, n, n, n).map(([i, d, p, d2, p2]): Edit => (m) => moveCell(m, directory, at(m, i, d, p), at(m, i, d2, p2)).model),
  fc.tuple(n, n, n, n, n).map(([i, d, p, k, p2]): Edit => (m) => moveCell(m, directory, at(m, i, d, p), at(m, k, d, p2)).model),
  fc.tuple(n, n, n).map(([i, d, p]): Edit => (m) => clearCell(m, directory, at(m, i, d, p)).model),
  fc.tuple(n, n, n).map(([i, d, p]): Edit => (m) => edits.toggleLock(m, keyAt(m, i), { day: d % 7, period: p % 7 })),
  n.map((i): Edit => (m) => edits.lockAll(m, keyAt(m, i))),
  n.map((i): Edit => (m) => edits.unlockAll(m, keyAt(m, i))),
  n.map((i): Edit => (m) => edits.clearSectionSchedule(m, keyAt(m, i))),
  fc.tuple(n, n, subject, teacher, fc.option(fc.constantFrom('s1', 's3'))).map(([i, j, s, t, sh]): Edit => (m) => {
    const it = itemAt(m, i, j);
    return it ? edits.updatePlanItem(m, keyAt(m, i), it.id, sh === null ? { subject: s, teacherId: t } : { sharedId: sh }) : m;
  }),
  fc.tuple(n, n, fc.constantFrom('delete', 'duplicate', 'split', 'unsplit', 'leave')).map(([i, j, op]): Edit => (m) => {
    const it = itemAt(m, i, j);
    if (!it) return m;
    const key = keyAt(m, i);
    const fn = { delete: edits.deletePlanItem, duplicate: edits.duplicatePlanItem, split: edits.splitPlanItem, unsplit: edits.unsplitPlanItem, leave: edits.leaveShare }[op];
    return fn(m, key, it.id);
  }),
  fc.tuple(n, n, fc.subarray(KEYS)).map(([i, j, targets]): Edit => (m) => {
    const it = itemAt(m, i, j);
    return it ? edits.sharePlanItem(m, keyAt(m, i), it.id, targets) : m;
  }),
  fc.tuple(n, fc.subarray(KEYS), fc.boolean()).map(([i, targets, teachers]): Edit => (m) => edits.copyPlan(m, keyAt(m, i), targets, teachers)),
  n.map((i): Edit => (m) => edits.removeSection(m, keyAt(m, i))),
  n.map((i): Edit => (m) => edits.addPlanItem(m, keyAt(m, i)).model),
  fc.constant<Edit>((m) => edits.deleteRoom(m, 'r1')),
  fc.integer({ min: 0, max: 8 }).map((c): Edit => (m) => edits.updateTiming(m, {}, c)),
  fc.subarray([0, 1, 2, 3, 4, 5, 6]).map((days): Edit => (m) => edits.setWorkDays(m, days)),
);

function deepFreeze<T>(value: T): T {
  if (typeof value === 'object' && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const v of Object.values(value)) deepFreeze(v);
  }
  return value;
}

function checkInvariants(m: TimetableModel): void {
  const branches = new Map<string, Set<string>>();
  for (const s of m.sections) for (const i of s.plan) if (i.sharedId) (branches.get(i.sharedId) ?? branches.set(i.sharedId, new Set()).get(i.sharedId)!).add(s.key);
  for (const [id, keys] of branches) expect(keys.size, `shared id ${id}`).toBeGreaterThanOrEqual(2);
  for (const s of m.sections) {
    for (let k = 1; k < s.locks.length; k++) {
      const a = s.locks[k - 1]!;
      const b = s.locks[k]!;
      expect(a.day < b.day || (a.day === b.day && a.period < b.period)).toBe(true);
    }
    expect(s.grid).toHaveLength(7);
    const width = s.grid[0]!.length;
    expect(width).toBeGreaterThanOrEqual(periodCount(m));
    for (const row of s.grid) expect(row).toHaveLength(width);
  }
}

describe('edits as values', () => {
  it('never mutate their input and keep shared ids, locks and grids well formed', () => {
    fc.assert(
      fc.property(model, fc.array(edit, { maxLength: 12 }), (start, steps) => {
        let m = start;
        checkInvariants(m);
        for (const step of steps) {
          const before = structuredClone(m);
          deepFreeze(m);
          const next = step(m);
          expect(m).toEqual(before);
          checkInvariants(next);
          m = next;
        }
      }),
      { numRuns: 300 },
    );
  }, 60_000);

  it('a refused placement returns the very input model', () => {
    fc.assert(
      fc.property(model, n, n, n, n, (m, i, j, d, p) => {
        const it = itemAt(m, i, j);
        if (!it) return;
        const r = placeLesson(deepFreeze(m), directory, at(m, i, d, p), itemCell(it));
        if (!r.applied) expect(r.model).toBe(m);
        if (r.applied) expect(r.ok).toBe(true);
      }),
      { numRuns: 300 },
    );
  }, 60_000);
});
