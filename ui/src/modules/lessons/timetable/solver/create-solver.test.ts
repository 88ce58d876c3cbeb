import { beforeAll, describe, expect, it } from 'vitest';
import { directory, makeModel, rowText, type SectionSpec } from '../test-fixtures';
import type { TimetableModel } from '../types';
import { createSolver } from './create-solver';
import type { EngineModule } from './engine';
import { engineBuilt, engineMissingNote, testEngine } from './test-engine';
import type { SolverOptions } from './types';

if (!engineBuilt) console.warn(engineMissingNote);

let engine: EngineModule;
beforeAll(async () => {
  if (engineBuilt) engine = await testEngine();
});

const solve = (model: TimetableModel, options: SolverOptions = {}) => {
  const solver = createSolver(model, directory, options, engine);
  while (!solver.step(2000).done);
  return solver.result();
};

const oneDay = (maxPerDay: number) =>
  makeModel({ periods: 3, workDays: [0], sections: [{ key: '5-1', plan: [{ subject: 'Matematik', teacherId: '1', weeklyHours: 4, maxPerDay, block: false }] }] });

describe.skipIf(!engineBuilt)('solver on the panel model', () => {
  it('fills a one-day week and reports the hour that found no free slot', () => {
    const r = solve(oneDay(4));
    expect(rowText({ ...oneDay(4), sections: [{ ...oneDay(4).sections[0]!, grid: r.grids['5-1']! }] }, '5-1', 0)).toBe('Matematik,Matematik,Matematik');
    expect(r.stats).toMatchObject({ totalHours: 4, placedHours: 3, unplacedHours: 1, complete: false, cancelled: false });
    expect(r.unplaced).toEqual([
      {
        sectionKey: '5-1',
        planItemId: 'p1',
        subject: 'Matematik',
        teacherId: '1',
        hours: 1,
        reason: '5. Sınıf / A: Matematik (Ayşe Yılmaz) dersinin 1 saati yerleştirilemedi. Şubenin haftalık programında boş (kilitsiz) ders saati kalmadı.',
        causes: [{ code: 'section-full', cells: [], days: [] }],
      },
    ]);
  });

  it('names the lesson daily most when it is what stops placement', () => {
    const r = solve(oneDay(2));
    expect(r.stats.placedHours).toBe(2);
    expect(r.unplaced[0]!.hours).toBe(2);
    expect(r.unplaced[0]!.reason).toBe(
      '5. Sınıf / A: Matematik (Ayşe Yılmaz) dersinin 2 saati yerleştirilemedi. Şubenin boş 1 ders saatinden: Pazartesi günü dersin günlük en çok 2 saat sınırı dolu.',
    );
    expect(r.unplaced[0]!.causes).toEqual([{ code: 'subject-daily-cap', cells: [[0, 2]], days: [0] }]);
  });

  it.each([
    ['a block lesson of 4 hours as two doubles', { weeklyHours: 4, maxPerDay: 2, block: true }, 28.8],
    ['a non-block lesson of 5 hours as one a day', { weeklyHours: 5, maxPerDay: 2, block: false }, 16],
  ])('reaches the best cost for %s', (_, item, total) => {
    const r = solve(makeModel({ periods: 6, sections: [{ key: '5-1', plan: [{ subject: 'Fen', teacherId: '1', ...item }] }] }));
    expect(r.stats.complete).toBe(true);
    expect(r.score.total).toBe(total);
  });

  it('does not place the lesson of an inactive teacher and says why', () => {
    const r = solve(makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Müzik', teacherId: '3', weeklyHours: 2 }] }] }));
    expect(r.stats.placedHours).toBe(0);
    expect(r.unplaced[0]!.reason).toBe(
      '5. Sınıf / A: Müzik (Zeynep Demir) dersinin 2 saati yerleştirilemedi. Zeynep Demir pasif; plandan başka bir öğretmen seçin.',
    );
    expect(r.unplaced[0]!.causes[0]).toMatchObject({ code: 'teacher-inactive', teacherIds: ['3'] });
  });

  it('reports a teacher missing from the staff list', () => {
    const r = solve(makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Tarih', teacherId: '99', weeklyHours: 1 }] }] }));
    expect(r.unplaced[0]!.reason).toContain('Öğretmeni personel listesinde yok (silinmiş olabilir); plandan başka bir öğretmen seçin.');
  });

  const existing: SectionSpec[] = [
    {
      key: '5-1',
      plan: [{ subject: 'Matematik', teacherId: '1', weeklyHours: 3 }, { subject: 'Fen', teacherId: '2', weeklyHours: 2 }],
      cells: [[2, 3, 'Matematik', '1'], [4, 5, 'Fen', '2']],
      locks: [[4, 5]],
    },
    { key: '5-2', plan: [{ subject: 'Matematik', teacherId: '1', weeklyHours: 2 }], cells: [[0, 0, 'Matematik', '1']] },
  ];

  it('fill mode keeps every existing cell of the chosen branches', () => {
    const model = makeModel({ sections: existing });
    const r = solve(model, { mode: 'fill', sectionKeys: ['5-1'] });
    expect(r.grids['5-1']![2]![3]).toEqual({ subject: 'Matematik', teacherId: '1' });
    expect(r.grids['5-1']![4]![5]).toEqual({ subject: 'Fen', teacherId: '2' });
    expect(Object.keys(r.grids)).toEqual(['5-1']);
    expect(r.stats).toMatchObject({ fixedHours: 2, totalHours: 3, placedHours: 3 });
    // teacher 1 teaches 5-2 on Monday first period: no clash there
    expect(r.grids['5-1']![0]![0]?.teacherId).not.toBe('1');
  });

  it('rebuild keeps locked cells only and may move the rest', () => {
    const r = solve(makeModel({ sections: existing }), { mode: 'rebuild' });
    expect(r.grids['5-1']![4]![5]).toEqual({ subject: 'Fen', teacherId: '2' });
    expect(r.stats).toMatchObject({ fixedHours: 1, totalHours: 6, placedHours: 6 });
  });

  const sharedModel = () =>
    makeModel({
      sections: [
        { key: '5-1', plan: [{ subject: 'Drama', teacherId: '4', weeklyHours: 2, sharedId: 's1' }, { subject: 'Matematik', teacherId: '1', weeklyHours: 4 }] },
        { key: '5-2', plan: [{ subject: 'Drama', teacherId: '4', weeklyHours: 2, sharedId: 's1' }, { subject: 'Fen', teacherId: '2', weeklyHours: 3 }] },
      ],
    });

  it('places a shared lesson at the same slots in all its branches', () => {
    const r = solve(sharedModel());
    expect(r.stats.complete).toBe(true);
    const slotsOf = (key: string) =>
      r.grids[key]!.flatMap((row, d) => row.map((c, p) => (c?.subject === 'Drama' ? `${d}:${p}` : null))).filter(Boolean);
    expect(slotsOf('5-1')).toHaveLength(2);
    expect(slotsOf('5-1')).toEqual(slotsOf('5-2'));
  });

  it('reports a shared lesson as blocked when only one of its branches is chosen', () => {
    const r = solve(sharedModel(), { sectionKeys: ['5-1'] });
    const entry = r.unplaced.find((u) => u.subject === 'Drama')!;
    expect(entry).toMatchObject({ sectionKey: '5-1', hours: 2, sharedSections: ['5-1', '5-2'] });
    expect(entry.reason).toBe(
      '5. Sınıf / A: Drama (Ali Can) dersinin 2 saati yerleştirilemedi. Ders 5. Sınıf / A ve 5. Sınıf / B şubelerinin ortak dersidir. 5. Sınıf / B bu üretime dahil değil; ortak ders yalnız bütün şubeleri birlikte seçilince yerleştirilir (sabit şubedeki saatleri korunur).',
    );
    expect(r.grids['5-1']!.flat().some((c) => c?.subject === 'Drama')).toBe(false);
  });

  const busyModel = (teachers: Record<string, Record<string, unknown>> = {}) =>
    makeModel({
      periods: 8,
      teachers,
      sections: ['5-1', '5-2', '6-1'].map((key, i) => ({
        key,
        plan: [
          { subject: 'Matematik', teacherId: '1', weeklyHours: 6 },
          { subject: 'Fen', teacherId: '2', weeklyHours: 5, block: false, maxPerDay: 1 },
          { subject: 'Türkçe', teacherId: String(i === 2 ? 4 : 1), weeklyHours: 5 },
        ],
      })),
    });

  it.each(['construct', 'repair', 'improve'] as const)('cancelling during %s keeps every placement', (phase) => {
    // teacher 1 has 28 hours but may teach only 25 a week: construction leaves hours for repair
    const overloaded = busyModel({ '1': { maxDaily: 5 } });
    const solver = createSolver(overloaded, directory, { maxRepairSteps: 50_000, repairStagnation: 50_000 }, engine);
    let p = solver.step(1);
    while ((p.phase !== phase || p.steps === 0) && !p.done) p = solver.step(1);
    if (p.done) return expect.fail(`never reached ${phase}`);
    const placed = p.placed;
    solver.cancel();
    p = solver.step(2000);
    expect(p.done).toBe(true);
    const r = solver.result();
    expect(r.stats.cancelled).toBe(true);
    if (phase !== 'repair') expect(r.stats.placedHours).toBe(placed);
    const cells = Object.values(r.grids).flatMap((g) => g.flat()).filter(Boolean).length;
    expect(cells).toBe(r.stats.placedHours);
  });

  it('gives the same grids for the same seed, whatever the slices', () => {
    const a = solve(busyModel(), { seed: 5 });
    const b = createSolver(busyModel(), directory, { seed: 5 }, engine);
    while (!b.step(37).done);
    expect(b.result().grids).toEqual(a.grids);
    expect(b.result().score).toEqual(a.score);
  });

  it('stops a slice soon after its deadline', () => {
    const solver = createSolver(busyModel(), directory, { maxImproveSteps: 1_000_000, improveStagnation: 1_000_000 }, engine);
    const started = performance.now();
    const p = solver.step(undefined, started + 5);
    expect(performance.now() - started).toBeLessThan(200);
    expect(p.done).toBe(false);
    solver.cancel();
    expect(solver.result().stats.cancelled).toBe(true);
  });

  it('spreads building the instance over the first steps and can be cancelled before it is built', () => {
    const solver = createSolver(busyModel(), directory, {}, engine);
    expect(solver.step(1)).toMatchObject({ steps: 0, placed: 0, done: false });
    solver.cancel();
    expect(solver.step(1).done).toBe(true);
    expect(solver.result().stats).toMatchObject({ cancelled: true, placedHours: 0, totalHours: 48 });
    expect(solver.result().unplaced.reduce((n, u) => n + u.hours, 0)).toBe(48);
  });

  it('handles a model without work days', () => {
    const model = makeModel({ workDays: [], sections: [{ key: '5-1', plan: [{ subject: 'Fen', teacherId: '1', weeklyHours: 2 }] }] });
    const r = solve({ ...model, settings: { ...model.settings, workDays: [] } });
    expect(r.stats).toMatchObject({ totalHours: 2, placedHours: 0 });
    expect(r.score.total).toBe(0);
    expect(r.unplaced[0]!.causes[0]!.code).toBe('section-full');
  });
});
