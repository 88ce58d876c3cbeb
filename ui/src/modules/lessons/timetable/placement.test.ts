import { describe, expect, it } from 'vitest';
import { moveCheck, blockedReasons, cellDragTargets, clearCell, itemDragTargets, moveCell, placeLesson } from './placement';
import { directory, lesson, makeModel, rowText } from './test-fixtures';

const at = (sectionKey: string, day: number, period: number) => ({ sectionKey, day, period });
const beden = { subject: 'Beden Eğitimi', teacherId: '2', sharedId: 's1', roomId: 'r1' };

function school(extra: { teachers?: Record<string, Record<string, unknown>> } = {}) {
  return makeModel({
    rooms: [{ id: 'r1', name: 'Spor Salonu' }],
    teachers: extra.teachers,
    sections: [
      { key: '5-1', plan: [{ subject: 'Matematik', teacherId: '1', weeklyHours: 4 }, beden], cells: [[0, 0, 'Matematik', '1']], locks: [[1, 2]] },
      { key: '5-2', plan: [{ subject: 'Türkçe', teacherId: '4' }, beden] },
      { key: '6-1', plan: [{ subject: 'Fen', teacherId: '1', roomId: 'r1' }], cells: [[0, 3, 'Fen', '1']] },
    ],
  });
}

describe('refusal texts', () => {
  const cases: [string, () => ReturnType<typeof placeLesson>, string][] = [
    ['a locked target', () => placeLesson(school(), directory, at('5-1', 1, 2), lesson('Matematik', '1')), 'Salı 3. ders sabitlenmiş; önce kilidi kaldırın.'],
    ['a locked source', () => moveCell(school(), directory, at('5-1', 1, 2), at('5-1', 0, 0)), 'Salı 3. ders sabitlenmiş; önce kilidi kaldırın.'],
    ['clearing a locked slot', () => clearCell(school(), directory, at('5-1', 1, 2)), 'Salı 3. ders sabitlenmiş; önce kilidi kaldırın.'],
    ['a teacher clash', () => placeLesson(school(), directory, at('5-1', 0, 3), lesson('Matematik', '1')), 'Ayşe Yılmaz Pazartesi 4. ders saatinde 6. Sınıf / A şubesinde derste.'],
    ['a room clash', () => placeLesson(school(), directory, at('5-1', 0, 3), { subject: 'Beden Eğitimi', teacherId: '2' }), 'Spor Salonu Pazartesi 4. ders saatinde 6. Sınıf / A şubesinin dersinde kullanılıyor.'],
    ['a non-work day', () => placeLesson(school(), directory, at('5-1', 5, 0), lesson('Matematik', '1')), 'Cumartesi çalışma günü değil.'],
    ['a period not defined', () => placeLesson(school(), directory, at('5-1', 0, 7), lesson('Matematik', '1')), '8. ders saati tanımlı değil.'],
    [
      'an unavailable teacher',
      () => placeLesson(school({ teachers: { '1': { unavailable: [[2, 0]] } } }), directory, at('5-1', 2, 0), lesson('Matematik', '1')),
      'Ayşe Yılmaz Çarşamba 1. ders saatinde uygun değil.',
    ],
    [
      'a moved shared lesson to another branch',
      () => {
        const m = placeLesson(school(), directory, at('5-1', 2, 0), lesson('Beden Eğitimi', '2')).model;
        return moveCell(m, directory, at('5-1', 2, 0), at('6-1', 2, 1));
      },
      'Ortak ders başka bir şubeye taşınamaz; aynı şubede başka bir saate taşıyın.',
    ],
  ];
  it.each(cases)('%s', (_, run, message) => {
    const result = run();
    expect(result.applied).toBe(false);
    expect(result.violations[0]?.message).toBe(message);
  });

  it('refuses a subject beyond its daily hours only when the day gets worse', () => {
    const m = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Matematik', teacherId: '1' }], cells: [[0, 0, 'Matematik', '1'], [0, 1, 'Matematik', '1'], [0, 2, 'Matematik', '1']] }] });
    expect(placeLesson(m, directory, at('5-1', 0, 4), lesson('matematik', '1')).violations.map((v) => v.message)).toEqual(['matematik dersi Pazartesi günü en çok 2 saat olabilir.']);
    const within = moveCell(m, directory, at('5-1', 0, 0), at('5-1', 0, 5));
    expect(within.applied).toBe(true);
  });

  it('keeps an existing excess of the teacher daily limit but refuses making it worse', () => {
    const m = makeModel({
      teachers: { '1': { maxDaily: 2 } },
      sections: [
        { key: '5-1', plan: [{ subject: 'Matematik', teacherId: '1', maxPerDay: 5 }], cells: [[0, 0, 'Matematik', '1'], [0, 1, 'Matematik', '1']] },
        { key: '5-2', plan: [{ subject: 'Matematik', teacherId: '1', maxPerDay: 5 }], cells: [[0, 2, 'Matematik', '1']] },
      ],
    });
    const keep = moveCell(m, directory, at('5-1', 0, 0), at('5-1', 0, 4));
    expect(keep.applied).toBe(true);
    const worse = placeLesson(m, directory, at('5-2', 0, 5), lesson('Matematik', '1'));
    expect(worse.violations.map((v) => [v.code, v.message])).toEqual([['teacher-daily-cap', 'Ayşe Yılmaz Pazartesi günü en çok 2 derse girebilir.']]);
    expect(worse.model).toBe(m);
  });

  it('names the other branch when its linked cell is locked', () => {
    let m = placeLesson(school(), directory, at('5-1', 2, 0), lesson('Beden Eğitimi', '2')).model;
    m = { ...m, sections: m.sections.map((s) => (s.key === '5-2' ? { ...s, locks: [{ day: 2, period: 0 }] } : s)) };
    expect(clearCell(m, directory, at('5-1', 2, 0)).violations[0]?.message).toBe('5. Sınıf / B: Çarşamba 1. ders sabitlenmiş; önce kilidi kaldırın.');
    expect(moveCell(m, directory, at('5-1', 2, 0), at('5-1', 2, 1)).violations[0]?.message).toBe('5. Sınıf / B: Çarşamba 1. ders sabitlenmiş; önce kilidi kaldırın.');
  });
});

describe('shared lessons on the grid', () => {
  it('places, moves and clears a shared lesson in every branch of it', () => {
    const placed = placeLesson(school(), directory, at('5-1', 2, 0), lesson('Beden Eğitimi', '2'));
    expect(placed.ok && placed.applied).toBe(true);
    expect(placed.changed).toEqual([at('5-1', 2, 0), at('5-2', 2, 0)]);
    expect(rowText(placed.model, '5-2', 2)).toBe('Beden Eğitimi,-,-,-,-,-');

    const moved = moveCell(placed.model, directory, at('5-1', 2, 0), at('5-1', 2, 4));
    expect(moved.applied).toBe(true);
    expect(rowText(moved.model, '5-1', 2)).toBe('-,-,-,-,Beden Eğitimi,-');
    expect(rowText(moved.model, '5-2', 2)).toBe('-,-,-,-,Beden Eğitimi,-');

    const cleared = clearCell(moved.model, directory, at('5-2', 2, 4));
    expect(cleared.changed).toHaveLength(2);
    expect(rowText(cleared.model, '5-1', 2)).toBe('-,-,-,-,-,-');
  });

  it('reports a shared lesson missing in another branch', () => {
    const m = makeModel({ sections: [{ key: '5-1', plan: [beden], cells: [[0, 0, 'Beden Eğitimi', '2']] }, { key: '5-2', plan: [beden] }] });
    expect(moveCheck(m, m, directory, at('5-1', 0, 0)).map((v) => v.message)).toEqual(['Beden Eğitimi ortak ders: Pazartesi 1. ders saatinde 5. Sınıf / B şubesinde de olmalı.']);
  });

  it('placing over a shared lesson clears it in its other branches', () => {
    const m = placeLesson(school(), directory, at('5-1', 2, 0), lesson('Beden Eğitimi', '2')).model;
    const r = placeLesson(m, directory, at('5-1', 2, 0), lesson('Matematik', '1'));
    expect(r.applied).toBe(true);
    expect(rowText(r.model, '5-2', 2)).toBe('-,-,-,-,-,-');
  });

  it('swaps two cells of one branch without a shared lesson', () => {
    const m = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'A' }, { subject: 'B' }], cells: [[0, 0, 'A', ''], [0, 1, 'B', '']] }] });
    const r = moveCell(m, directory, at('5-1', 0, 0), at('5-1', 0, 1));
    expect(rowText(r.model, '5-1', 0)).toBe('B,A,-,-,-,-');
    expect(moveCell(m, directory, at('5-1', 0, 3), at('5-1', 0, 4))).toMatchObject({ ok: true, applied: false, model: m });
  });
});

describe('drag targets and blocked reasons', () => {
  it('gives every slot of the week a target and explains each refusal', () => {
    const m = school();
    const targets = itemDragTargets(m, directory, '5-1', 'p1');
    expect(targets).toHaveLength(7 * 6);
    const byKey = new Map(targets.map((t) => [`${t.day}:${t.period}`, t]));
    expect(byKey.get('0:1')!.ok).toBe(true);
    expect(byKey.get('0:0')).toMatchObject({ ok: true, occupant: { subject: 'Matematik' } });
    expect(byKey.get('1:2')!.violations[0]!.code).toBe('locked');
    expect(byKey.get('5:0')!.ok).toBe(false);

    const moving = placeLesson(m, directory, at('5-1', 2, 0), lesson('Beden Eğitimi', '2')).model;
    const own = cellDragTargets(moving, directory, at('5-1', 2, 0)).find((t) => t.day === 2 && t.period === 0)!;
    expect(own.ok).toBe(true);
    expect(own.changed).toEqual([at('5-1', 2, 0), at('5-2', 2, 0)]);

    const reasons = blockedReasons(m, directory, at('5-1', 0, 3));
    expect([...reasons]).toEqual([
      ['p1', 'Ayşe Yılmaz Pazartesi 4. ders saatinde 6. Sınıf / A şubesinde derste.'],
      ['p2', 'Spor Salonu Pazartesi 4. ders saatinde 6. Sınıf / A şubesinin dersinde kullanılıyor.'],
    ]);
  });
});
