import { describe, expect, it } from 'vitest';
import { belongingItem } from './derived';
import { dayName, joinList, normalizeText, slotText } from './text';

describe('texts', () => {
  it.each([
    ['FİZİK', 'fizik'],
    ['  IŞIK   ve\tISI ', 'ışık ve ısı'],
    ['Din Kültürü  ve Ahlak Bilgisi', 'din kültürü ve ahlak bilgisi'],
    ['ÇĞÖŞÜ', 'çğöşü'],
  ])('normalises %j to %j', (text, expected) => expect(normalizeText(text)).toBe(expected));

  it('a cell of "FİZİK" belongs to the item "fizik", not to "FIZIK"', () => {
    const plan = [{ id: 'p1', subject: 'FIZIK', teacherId: '1', weeklyHours: 1, maxPerDay: 2, block: true }, { id: 'p2', subject: 'fizik', teacherId: '1', weeklyHours: 1, maxPerDay: 2, block: true }];
    expect(belongingItem(plan, { subject: 'FİZİK', teacherId: '1' })?.id).toBe('p2');
    expect(belongingItem(plan, { subject: 'FİZİK', teacherId: '2' })).toBeNull();
  });

  it.each([
    [[], ''],
    [['A'], 'A'],
    [['A', 'B'], 'A ve B'],
    [['A', 'B', 'C'], 'A, B ve C'],
  ])('joins %j as %j', (items, expected) => expect(joinList(items)).toBe(expected));

  it('names days and slots', () => {
    expect([0, 1, 2, 3, 4, 5, 6, 7].map(dayName)).toEqual(['Pazartesi', 'Salı', 'Çarşamba', 'Perşembe', 'Cuma', 'Cumartesi', 'Pazar', '8. gün']);
    expect(slotText({ day: 1, period: 2 })).toBe('Salı 3. ders');
  });
});
