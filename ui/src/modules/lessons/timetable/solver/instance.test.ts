import { describe, expect, it } from 'vitest';
import { directory, makeModel } from '../test-fixtures';
import { buildSolverInstance } from './instance';

const shared = { subject: 'Drama', teacherId: '4', weeklyHours: 3, sharedId: 's1' };

describe('buildSolverInstance', () => {
  it('mirrors a locked hour of a shared lesson into its other branch and counts it once', () => {
    const model = makeModel({
      sections: [
        { key: '5-1', plan: [shared], cells: [[1, 2, 'Drama', '4']], locks: [[1, 2]] },
        { key: '5-2', plan: [shared] },
      ],
    });
    const inst = buildSolverInstance(model, directory, { mode: 'rebuild' });
    expect(inst.units).toHaveLength(1);
    expect(inst.units[0]).toMatchObject({ shared: true, hours: 3, need: 2, skip: null });
    expect(inst.mirrored.get('5-2')?.get(1 * 6 + 2)).toBe(0);
    expect(inst.totalHours).toBe(2);
    expect(inst.fixedHours).toBe(1);
  });

  it('merges rows of the same lesson and keeps other rows of a shared lesson out', () => {
    const model = makeModel({
      sections: [
        {
          key: '5-1',
          plan: [
            { subject: 'Fen', teacherId: '1', weeklyHours: 2 },
            { subject: 'FEN ', teacherId: '1', weeklyHours: 3 },
            shared,
            { subject: 'drama', teacherId: '4', weeklyHours: 1 },
          ],
        },
        { key: '5-2', plan: [shared] },
      ],
    });
    const inst = buildSolverInstance(model, directory);
    expect(inst.units.map((u) => [u.members[0]!.item.id, u.hours, u.skip])).toEqual([
      ['p1', 5, null],
      ['p3', 3, null],
      ['p4', 1, 'shared-mismatch'],
    ]);
  });

  it('computes the default budgets from the hours to place', () => {
    const model = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Fen', teacherId: '1', weeklyHours: 200 }] }] });
    const ints = buildSolverInstance(model, directory, { seed: 7 }).ints;
    // seed, maxRepairSteps, repairStagnation, maxImproveSteps, improveStagnation
    expect(Array.from(ints.slice(7, 12))).toEqual([7, 200_000, 8000, 120_000, 20_000]);
  });
});
