import { describe, expect, it } from 'vitest';
import { makeModel } from '../test-fixtures';
import { boardShape, printables, roomWeek, slotOf, teacherWeek, weekTotal } from './print-data';
import { checkLine, loadNoteLines } from './status';

// 5-1 and 5-2 share physical education on Monday 1; 5-1 has chemistry in the lab on Saturday beyond the periods.
const model = makeModel({
  periods: 2,
  rooms: [{ id: 'r1', name: 'Lab' }, { id: 'r2', name: 'Salon' }],
  sections: [
    { key: '5-1', plan: [{ subject: 'Beden', teacherId: '1' }, { subject: 'Kimya', teacherId: '2', roomId: 'r1' }], cells: [[0, 0, 'Beden', '1'], [5, 3, 'Kimya', '2']] },
    { key: '5-2', plan: [{ subject: 'Beden', teacherId: '1' }], cells: [[0, 0, 'Beden', '1']] },
    { key: '6-1', plan: [{ subject: 'Tarih', teacherId: '4' }] },
  ],
});

describe('print data', () => {
  it('shows work days plus days with lessons, and periods up to the last lesson', () => {
    expect(boardShape(model)).toEqual({ days: [0, 1, 2, 3, 4, 5], periods: 4 });
    expect(boardShape(model, [model.sections[1]!])).toEqual({ days: [0, 1, 2, 3, 4], periods: 2 });
  });

  it('counts a page per branch, teacher and room with lessons, in the given order', () => {
    expect(printables(model, ['6-1', '5-2', '5-1'], ['2', '3'])).toEqual({ branches: ['5-2', '5-1'], teachers: ['2', '1'], rooms: ['r1'] });
  });

  it('puts a lesson taught to two branches at once in one entry of the week', () => {
    const week = teacherWeek(model, '1');
    expect(week.get(slotOf(0, 0))?.map((l) => l.sectionKeys)).toEqual([['5-1', '5-2']]);
    expect(weekTotal(week)).toBe(1);
    expect([...roomWeek(model, 'r1').keys()]).toEqual([slotOf(5, 3)]);
    expect(weekTotal(roomWeek(model, 'r2'))).toBe(0);
  });
});

describe('finish and notes texts', () => {
  const issue = (severity: 'error' | 'warning') => ({ code: 'x', severity, message: '', cells: [] });
  it.each([
    [[issue('error'), issue('error'), issue('warning')], 'Plan denetimi: 2 hata, 1 uyarı.'],
    [[issue('warning')], 'Plan denetimi: 1 uyarı.'],
    [[issue('error')], 'Plan denetimi: 1 hata.'],
    [[], 'Plan denetimi: Sorun yok.'],
  ])('%#: %s', (issues, line) => expect(checkLine('Plan denetimi', issues)).toBe(line));

  it('counts derived plans once, keeps other notes and leaves derived days to the settings step', () => {
    const notes = [
      { code: 'plan-derived', message: 'a' },
      { code: 'work-days-derived', message: 'b' },
      { code: 'entry-dropped', message: 'Bir kayıt okunamadı.' },
      { code: 'plan-derived', message: 'c' },
    ];
    expect(loadNoteLines(notes)).toEqual(['2 şubenin ders planı mevcut programdan türetildi. Ders Planı adımında gözden geçirin.', 'Bir kayıt okunamadı.']);
    expect(loadNoteLines([{ code: 'work-days-derived', message: 'b' }])).toEqual([]);
  });
});
