import { describe, expect, it } from 'vitest';
import { nameSimilarity, readName, suggestStudents } from './names';

const columns = (letters: string[]) => Object.fromEntries(letters.map((l, i) => [`adisoyadi${i + 1}`, l]));

describe('the name on a sheet', () => {
  it('reads ALİ VELİ from its columns, an empty column as the space', () => {
    const result = columns(['A', 'L', 'İ', '', 'V', 'E', 'L', 'İ']);
    expect(readName(result)).toBe('ALİ VELİ');
    expect(nameSimilarity(readName(result), 'Ali Veli')).toBe(1);
  });

  it.each([
    ['missing and blank columns collapse', { adisoyadi2: ' A ', adisoyadi5: 'B', adisoyadi40: 'Z' }, 30, 'A B'],
    ['the column count bounds the read', columns(['A', 'B', 'C']), 2, 'AB'],
    ['nothing read', {}, 30, ''],
    ['not a result', null, 30, ''],
  ])('%s', (_, result, count, name) => {
    expect(readName(result, count)).toBe(name);
  });
});

describe('nameSimilarity', () => {
  it.each([
    ['same letters, Turkish case and folding', 'ŞÜKRÜ IŞIK', 'şükrü ışık', 1],
    ['empty read', '', 'Ali', 0],
    ['nothing left after dropping symbols', '..', 'Ali', 0],
    // one of four letters found, off the start: 0.6 × 1/4 + 0.2 × 4/4
    ['a broken run', 'XYZA', 'BCDA', 0.35],
    // the first letter found at the cursor counts as a prefix match too
    ['a prefix match', 'AYZX', 'ABCD', 0.4],
    // A, L, I in order from the start; V missing breaks nothing already counted
    ['a shorter student name', 'ALIV', 'ALI', 0.6 * 3 / 4 + 0.2 * 3 / 4 + 0.2 * 3 / 4],
  ])('%s', (_, read, student, score) => {
    expect(nameSimilarity(read, student)).toBeCloseTo(score, 12);
  });
});

describe('suggestStudents', () => {
  const students = [
    { id: 1, name_lastname: 'BCDA' },
    { id: 2, name_lastname: 'ABCD' },
    { id: 3, name_lastname: 'AYZX' },
    { id: 4, name_lastname: 'AYZ' },
    { id: 5, name_lastname: null },
  ];

  it('keeps scores above the threshold, best first, up to the limit', () => {
    const suggestions = suggestStudents(columns(['A', 'Y', 'Z', 'X']), students);
    expect(suggestions.map((s) => s.student.id)).toEqual([3, 4, 2]);
    expect(suggestStudents(columns(['A', 'Y', 'Z', 'X']), students, 1).map((s) => s.student.id)).toEqual([3]);
  });

  it('drops a score of exactly 0.35', () => {
    expect(suggestStudents(columns(['X', 'Y', 'Z', 'A']), [students[0]!])).toEqual([]);
  });

  it('suggests nobody without a read name or students', () => {
    expect(suggestStudents({}, students)).toEqual([]);
    expect(suggestStudents(columns(['A']), [])).toEqual([]);
    expect(suggestStudents(columns(['A']), undefined)).toEqual([]);
  });
});
