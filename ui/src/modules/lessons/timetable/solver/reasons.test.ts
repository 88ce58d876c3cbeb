import { beforeAll, describe, expect, it } from 'vitest';
import { directory, makeModel, type ModelSpec } from '../test-fixtures';
import { createSolver } from './create-solver';
import type { EngineModule } from './engine';
import { engineBuilt, testEngine } from './test-engine';
import type { SolverOptions } from './types';

let engine: EngineModule;
beforeAll(async () => {
  if (engineBuilt) engine = await testEngine();
});

const fen = (extra: Record<string, unknown> = {}) => ({ subject: 'Fen', teacherId: '1', weeklyHours: 2, maxPerDay: 2, ...extra });
// one work day of two periods; 5-1 is filled, 5-2 only holds what is already there
const day = (spec: Partial<ModelSpec>): ModelSpec => ({ periods: 2, workDays: [0], sections: [], ...spec });
const intro = '5. Sınıf / A: Fen (Ayşe Yılmaz) dersinin 1 saati yerleştirilemedi. Şubenin boş 1 ders saatinden: ';

describe.skipIf(!engineBuilt)('reasons for hours that found no slot', () => {
  it.each<[string, ModelSpec, SolverOptions, string, Record<string, unknown>]>([
    [
      'the teacher is unavailable',
      day({ sections: [{ key: '5-1', plan: [fen()] }], teachers: { '1': { unavailable: [[0, 0]] } } }),
      {},
      '1 saatte Ayşe Yılmaz uygun değil (Pazartesi).',
      { code: 'teacher-unavailable', cells: [[0, 0]], days: [0], teacherIds: ['1'] },
    ],
    [
      'the teacher teaches another branch then',
      day({ sections: [{ key: '5-1', plan: [fen()] }, { key: '5-2', plan: [fen()], cells: [[0, 0, 'Fen', '1']] }] }),
      { sectionKeys: ['5-1'] },
      '1 saatte Ayşe Yılmaz başka şubede derste (Pazartesi; 5. Sınıf / B).',
      { code: 'teacher-busy', cells: [[0, 0]], days: [0], teacherIds: ['1'], sections: ['5-2'] },
    ],
    [
      'the room is taken',
      day({
        rooms: [{ id: 'r1', name: 'Laboratuvar' }],
        sections: [
          { key: '5-1', plan: [fen({ roomId: 'r1' })] },
          { key: '5-2', plan: [{ subject: 'Kimya', teacherId: '2', weeklyHours: 1, roomId: 'r1' }], cells: [[0, 1, 'Kimya', '2']] },
        ],
      }),
      { sectionKeys: ['5-1'] },
      '1 saatte Laboratuvar başka derste kullanılıyor (Pazartesi).',
      { code: 'room-busy', cells: [[0, 1]], days: [0], roomIds: ['r1'] },
    ],
    [
      'the teacher reached the daily limit',
      day({ sections: [{ key: '5-1', plan: [fen()] }], teachers: { '1': { maxDaily: 1 } } }),
      {},
      'Pazartesi günü Ayşe Yılmaz günlük en çok 1 ders sınırına ulaştı.',
      { code: 'teacher-daily-cap', days: [0], teacherIds: ['1'] },
    ],
  ])('names it when %s', (_, spec, options, tail, cause) => {
    const solver = createSolver(makeModel(spec), directory, options, engine);
    while (!solver.step(100).done);
    const [entry, ...rest] = solver.result().unplaced;
    expect(rest).toEqual([]);
    expect(entry!.reason).toBe(intro + tail);
    expect(entry!.causes).toEqual([expect.objectContaining(cause)]);
  });

  it('says the search stopped when a run is cancelled with free slots left', () => {
    const solver = createSolver(makeModel(day({ sections: [{ key: '5-1', plan: [fen()] }] })), directory, {}, engine);
    solver.cancel();
    const entry = solver.result().unplaced[0]!;
    expect(entry.reason).toBe(
      '5. Sınıf / A: Fen (Ayşe Yılmaz) dersinin 2 saati yerleştirilemedi. Şubenin boş 2 ders saatinden: 2 uygun saat var ama arama tamamlanmadan durduruldu.',
    );
    expect(solver.result().stats.cancelled).toBe(true);
  });
});
