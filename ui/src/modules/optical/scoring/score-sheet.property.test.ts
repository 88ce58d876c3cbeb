import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { scoreSheet } from './score-sheet';
import { blocksOf, recordOf } from './testing';
import type { AnswerKeyRow } from './records';

const LESSONS = ['turkce', 'turkcedilbilgisi', 'matematik', 'fenbilimleri'];
const mark = fc.constantFrom('', 'A', 'B', 'C', 'D', 'E', 'AB', ' C ');
const option = fc.option(fc.constantFrom('A', 'B', 'C', 'D', 'E'), { nil: undefined });

// A template of a few lessons, a key of one to three booklets with gaps, and a sheet with any marks.
const exam = fc
  .record({
    counts: fc.record(Object.fromEntries(LESSONS.map((l) => [l, fc.integer({ min: 0, max: 8 })]))),
    booklets: fc.uniqueArray(fc.constantFrom('A', 'B', 'C'), { minLength: 1, maxLength: 3 }),
    penalty: fc.constantFrom('0', '1', '2', '3', '4', '5'),
    read: fc.constantFrom('', 'A', 'b', 'D'),
    seed: fc.array(option, { minLength: 96, maxLength: 96 }),
    marks: fc.array(mark, { minLength: 32, maxLength: 32 }),
  })
  .map(({ counts, booklets, penalty, read, seed, marks }) => {
    const lessons = Object.fromEntries(Object.entries(counts).filter(([, n]) => n > 0));
    const key: AnswerKeyRow[] = [];
    const result: Record<string, string> = { kitapcik1: read };
    let s = 0;
    let m = 0;
    for (const [prefix, n] of Object.entries(lessons)) {
      for (let q = 1; q <= n; q += 1) {
        result[`${prefix}${q}`] = marks[m++ % marks.length]!;
        for (const booklet of booklets) {
          const answer = seed[s++ % seed.length];
          if (answer) key.push({ booklet, answer_key_and_achievements: { [`${prefix}${q}`]: answer, gains: 0 } });
        }
      }
    }
    return { blocks: blocksOf(lessons), key, result, penalty };
  });

describe('score sheet properties', () => {
  it('totals are the sums of the entries, and no net exceeds its correct count', () => {
    fc.assert(
      fc.property(exam, (e) => {
        const sheet = scoreSheet(recordOf(e));
        const sum = (pick: (x: (typeof sheet.gainsResultList)[number]) => number) => sheet.gainsResultList.reduce((t, x) => t + pick(x), 0);
        expect(sheet.totalCorrect).toBe(sum((x) => x.correct.count));
        expect(sheet.totalIncorrect).toBe(sum((x) => x.incorrect.count));
        expect(sheet.totalBlank).toBe(sum((x) => x.blank.count));
        expect(sheet.totalNet).toBeCloseTo(sum((x) => x.net), 9);
        for (const entry of sheet.gainsResultList) expect(entry.net).toBeLessThanOrEqual(entry.correct.count);
        expect(sheet.totalNet).toBeLessThanOrEqual(sheet.totalCorrect);
      }),
    );
  });

  it('a best match is never below what any one booklet gives', () => {
    fc.assert(
      fc.property(exam, (e) => {
        const unread = { ...e, result: { ...e.result, kitapcik1: '' } };
        const best = scoreSheet(recordOf(unread));
        for (const booklet of new Set(e.key.map((r) => r.booklet))) {
          const alone = scoreSheet(recordOf({ ...unread, key: unread.key.filter((r) => r.booklet === booklet) }));
          expect(best.totalNet).toBeGreaterThanOrEqual(alone.totalNet);
        }
      }),
    );
  });
});
