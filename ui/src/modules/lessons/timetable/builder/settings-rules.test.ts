import { describe, expect, it } from 'vitest';
import { makeModel } from '../test-fixtures';
import { lessonsFromPeriod, lessonsOnDay, planRowsUsingRoom, readCount, roomUseText } from './settings-rules';

const model = makeModel({
  periods: 4,
  rooms: [{ id: 'r1', name: 'Lab' }],
  sections: [
    { key: '5-1', plan: [{ subject: 'Fizik', roomId: 'r1' }, { subject: 'Dil', groups: [{ subject: 'İng', teacherId: '1', roomId: 'r1' }, { subject: 'Alm', teacherId: '2' }] }], cells: [[0, 0, 'Fizik', ''], [0, 3, 'Fizik', ''], [2, 2, 'Fizik', '']] },
    { key: '5-2', cells: [[0, 3, 'Tarih', '1']] },
  ],
});

describe('settings decisions', () => {
  it.each([
    [0, 3],
    [1, 0],
    [2, 1],
  ])('day %i has %i lessons to ask about', (day, n) => expect(lessonsOnDay(model, day)).toBe(n));

  it.each([
    [4, 0],
    [3, 2],
    [2, 3],
    [0, 4],
  ])('lowering to %i periods leaves %i lessons outside', (count, n) => expect(lessonsFromPeriod(model, count)).toBe(n));

  it.each([
    ['45', 3, 45],
    ['', 3, 0],
    ['12a4', 3, 124],
    ['1234', 3, 123],
    ['99', 2, 99],
  ])('reads %j with %i digits as %i', (text, digits, n) => expect(readCount(text, digits)).toBe(n));

  it('says how a room is used and counts the plan rows and parts that name it', () => {
    expect(roomUseText(undefined)).toBe('Henüz derse bağlanmadı');
    expect(roomUseText({ roomId: 'r1', assigned: 2, planned: 4, capacity: 20, overCapacity: false, items: 2 })).toBe('2 derste · haftada 4 / 20 saat');
    expect(planRowsUsingRoom(model, 'r1')).toBe(2);
    expect(planRowsUsingRoom(model, 'r9')).toBe(0);
  });
});
