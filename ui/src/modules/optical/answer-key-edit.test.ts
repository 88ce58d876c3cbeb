import { describe, expect, it } from 'vitest';
import { editBooklets, editLessons, editQuestions, firstBooklet } from './answer-key-edit';
import type { RowGains } from './scoring';

const row = (booklet: string, key: string, option: unknown, gains: RowGains = 0) => ({ booklet, answer_key_and_achievements: { [key]: option, gains } });

describe('the answer-key edit page', () => {
  const key = [
    row('B', 'turkce10', 'A'), row('B', 'turkce2', 'C', 7), row('B', 'turkcedilbilgisi1', 'D'),
    row('Tek Kitapçık', 'matematik1', 'E'), row('A', 'turkce1', 'B', { gain_code: 'x' }), row('B', 'fen1', ''),
  ];

  it('offers the booklets in order of appearance, "A" first when there is one', () => {
    expect(editBooklets(key)).toEqual(['B', 'Tek Kitapçık', 'A']);
    expect(firstBooklet(editBooklets(key))).toBe('A');
    expect(firstBooklet(['C', 'B'])).toBe('C');
    expect(editBooklets([])).toEqual(['A', 'B', 'C']);
  });

  it('names the lessons by their question keys without digits', () => {
    expect(editLessons(key)).toEqual(['turkce', 'turkcedilbilgisi', 'matematik', 'fen']);
  });

  it("lists one booklet's questions of the lesson by number, never another lesson's that begins alike", () => {
    expect(editQuestions(key, 'B', 'turkce')).toEqual([
      { key: 'turkce2', number: 2, answer: 'C', gains: 7 },
      { key: 'turkce10', number: 10, answer: 'A', gains: 0 },
    ]);
    expect(editQuestions(key, 'A', 'turkce')).toEqual([{ key: 'turkce1', number: 1, answer: 'B', gains: null }]);
    expect(editQuestions(key, 'B', 'fen')).toEqual([{ key: 'fen1', number: 1, answer: '', gains: 0 }]);
  });
});
