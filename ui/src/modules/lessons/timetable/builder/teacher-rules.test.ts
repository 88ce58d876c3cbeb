import { describe, expect, it } from 'vitest';
import type { TeacherLoad } from '../stats';
import { paintSlots, readLimit, teacherRows, toggleLine } from './teacher-rules';

const slots = (...pairs: [number, number][]) => pairs.map(([day, period]) => ({ day, period }));
const sorted = (list: { day: number; period: number }[]) => [...list].sort((a, b) => a.day - b.day || a.period - b.period);

describe('teacher rules', () => {
  const teachers = [
    { id: '1', name: 'Ayla Su', major: 'Kimya', active: true },
    { id: '2', name: 'Berk Ak', major: 'Fizik', active: true },
    { id: '3', name: 'Cem Er', major: 'Fizik', active: false },
  ];
  const loads = new Map([['3', { planned: 4 } as TeacherLoad]]);

  it.each([
    ['', ['3', '1', '2']],
    ['fİzİk', ['3', '2']],
    ['ayla', ['1']],
    ['tarih', []],
  ])('search %j lists %o, planned first', (query, ids) => expect(teacherRows(teachers, loads, query).map((t) => t.id)).toEqual(ids));

  it('paints a drag path to the start value and leaves other slots', () => {
    const start = slots([0, 0], [1, 1]);
    expect(sorted(paintSlots(start, slots([0, 0], [0, 1], [0, 2]), true))).toEqual(slots([0, 0], [0, 1], [0, 2], [1, 1]));
    expect(paintSlots(start, slots([0, 0], [0, 1]), false)).toEqual(slots([1, 1]));
  });

  it.each([
    ['mixed line closes all', slots([0, 1]), slots([0, 0], [0, 1], [0, 2])],
    ['open line closes all', [], slots([0, 0], [0, 1], [0, 2])],
    ['closed line opens all', slots([0, 0], [0, 1], [0, 2], [3, 3]), slots([3, 3])],
  ])('%s', (_, before, after) => expect(sorted(toggleLine(before, slots([0, 0], [0, 1], [0, 2])))).toEqual(after));

  it.each([
    ['', null],
    ['0', null],
    ['5', 5],
    ['123', 12],
    ['a7', 7],
  ])('limit %j reads %s', (text, value) => expect(readLimit(text)).toBe(value));
});
