import fc from 'fast-check';
import { beforeAll, describe, expect, it } from 'vitest';
import { applyGrids } from '../edits';
import { scheduleCheck } from '../schedule-check';
import { directory, makeModel, type SectionSpec } from '../test-fixtures';
import type { TimetableModel } from '../types';
import { createSolver } from './create-solver';
import type { EngineModule } from './engine';
import { engineBuilt, testEngine } from './test-engine';

let engine: EngineModule;
beforeAll(async () => {
  if (engineBuilt) engine = await testEngine();
});

const KEYS = ['5-1', '5-2', '6-1'];
const subject = fc.constantFrom('Fen', 'FEN', 'Matematik', 'Tarih', 'Müzik');
const teacher = fc.constantFrom(null, '1', '2', '3', '4', '9');
const slot = fc.tuple(fc.integer({ min: 0, max: 5 }), fc.integer({ min: 0, max: 6 }));
const item = fc.record(
  {
    subject,
    teacherId: teacher,
    weeklyHours: fc.integer({ min: 0, max: 6 }),
    maxPerDay: fc.integer({ min: 1, max: 3 }),
    block: fc.boolean(),
    roomId: fc.constantFrom('r1', 'r2'),
    sharedId: fc.constantFrom('s1', 's2'),
    groups: fc.array(fc.record({ subject, teacherId: teacher, roomId: fc.constantFrom('r1', 'r2') }), { minLength: 2, maxLength: 2 }),
  },
  { requiredKeys: ['subject', 'teacherId', 'weeklyHours', 'maxPerDay', 'block'] },
);
const section = (key: string): fc.Arbitrary<SectionSpec> =>
  fc.record({ key: fc.constant(key), plan: fc.array(item, { maxLength: 5 }), locks: fc.array(slot, { maxLength: 4 }) });
const teacherSettings = fc.dictionary(
  fc.constantFrom('1', '2', '4'),
  fc.record({ unavailable: fc.array(slot, { maxLength: 6 }), maxDaily: fc.constantFrom(null, 2, 3), consecutiveLessons: fc.constantFrom(0, 2) }),
);
const model = fc
  .record({
    sections: fc.tuple(...KEYS.map(section)),
    periods: fc.integer({ min: 3, max: 7 }),
    workDays: fc.subarray([0, 1, 2, 3, 4, 5], { minLength: 0 }),
    teachers: teacherSettings,
    shared: fc.option(fc.tuple(item, fc.subarray(KEYS, { minLength: 2 })), { nil: undefined }),
  })
  .map(({ shared, ...spec }) => {
    // a consistent shared lesson: the same item in two or three branches
    const sections = spec.sections.map((s) =>
      shared && shared[1].includes(s.key) ? { ...s, plan: [...(s.plan ?? []), { ...shared[0], sharedId: 's3' }] } : s,
    );
    return makeModel({ ...spec, sections, rooms: [{ id: 'r1', name: 'Lab' }, { id: 'r2', name: 'Spor Salonu' }] });
  });
const options = fc.record({
  seed: fc.integer({ min: 1, max: 1000 }),
  mode: fc.constantFrom('fill', 'rebuild'),
  sectionKeys: fc.option(fc.subarray(KEYS, { minLength: 1 }), { nil: undefined }),
  maxImproveSteps: fc.constantFrom(0, 2000),
});

function solveInto(m: TimetableModel, o: Parameters<typeof createSolver>[2]): TimetableModel {
  const solver = createSolver(m, directory, o, engine);
  while (!solver.step(500).done);
  return applyGrids(m, solver.result().grids);
}

const hardErrors = (m: TimetableModel) =>
  scheduleCheck(m, directory)
    .filter((i) => i.severity === 'error')
    .map((i) => `${i.code}: ${i.message}`);

describe.skipIf(!engineBuilt)('solver hard rules on random models', () => {
  it('raises none of the schedule check errors, also when filling around its own result', () => {
    fc.assert(
      fc.property(model, options, (m, o) => {
        const once = solveInto(m, o);
        expect(hardErrors(once)).toEqual([]);
        // clear every other filled cell and fill again around what is left
        const thinned = applyGrids(
          once,
          Object.fromEntries(once.sections.map((s) => [s.key, s.grid.map((row, d) => row.map((c, p) => ((d + p) % 2 ? c : null)))])),
        );
        const before = hardErrors(thinned);
        expect(hardErrors(solveInto(thinned, { ...o, mode: 'fill' }))).toEqual(before);
      }),
      { numRuns: Number(process.env.SOLVER_PROPERTY_RUNS ?? 150) },
    );
  }, 600_000);
});
