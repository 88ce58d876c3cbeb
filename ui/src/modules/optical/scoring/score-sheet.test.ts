import { describe, expect, it } from 'vitest';
import { examScore, lessonRow, scoreRecord, scoreSheet } from './score-sheet';
import { blocksOf, marksOf, recordOf, rowsOf } from './testing';
import type { ScoreEntry } from './records';

const A20 = 'A'.repeat(20);

describe('nets and scores', () => {
  // 15 right, 4 wrong, 1 blank against a key of twenty A's.
  const mixed = 'A'.repeat(15) + 'BBBB' + '_';
  it.each([
    ['4', 14],
    ['0', 15],
    [undefined, 15],
    ['3', 15 - 4 / 3],
  ])('penalty %s gives net %d', (penalty, net) => {
    const sheet = scoreSheet(recordOf({ blocks: blocksOf({ turkce: 20 }), key: rowsOf('A', 'turkce', A20), result: { kitapcik1: 'A', ...marksOf('turkce', mixed) }, penalty }));
    expect(sheet.totalNet).toBeCloseTo(net, 10);
    expect(sheet.gainsResultList[0]).toMatchObject({ name: 'turkce', correct: { count: 15 }, incorrect: { count: 4 }, blank: { count: 1 } });
  });

  it('shows 13.67 for penalty 3', () => {
    const sheet = scoreSheet(recordOf({ blocks: blocksOf({ turkce: 20 }), key: rowsOf('A', 'turkce', A20), result: { kitapcik1: 'A', ...marksOf('turkce', mixed) }, penalty: '3' }));
    expect(sheet.totalNet.toFixed(2)).toBe('13.67');
  });

  const full = (counts: Record<string, number>, examType: string, extra: Partial<Record<string, object>> = {}) => {
    const key = Object.entries(counts).flatMap(([prefix, n]) => rowsOf('A', prefix, 'C'.repeat(n)));
    const result = Object.assign({ kitapcik1: 'A' }, ...Object.entries(counts).map(([prefix, n]) => marksOf(prefix, 'C'.repeat(n))));
    const sheet = scoreSheet(recordOf({ blocks: blocksOf(counts, extra), key, result, examType }));
    return examScore(sheet.gainsResultList, examType);
  };
  const lgsFull = { turkce: 20, matematik: 20, fenbilimleri: 20, dinkulturu: 10, ingilizce: 10, sosyalbilgiler: 10 };

  it.each([
    ['LGS full marks', () => full(lgsFull, 'lgs'), '500.00'],
    ['YKS full marks', () => full({ turkce: 40, matematik: 40, fenbilimleri: 20, sosyalbilgiler: 20 }, 'yks'), '500.00'],
    ['empty exam type', () => full(lgsFull, ''), '0.00'],
    ['another exam type', () => full(lgsFull, 'tyt'), '0.00'],
    ['coefficient 2 overrides the table', () => full({ turkce: 10 }, 'lgs', { turkce: { coefficient: 2 } }), (10 * 2 + 194.78).toFixed(2)],
    ['a text coefficient falls back to the table', () => full({ turkce: 10 }, 'lgs', { turkce: { coefficient: '2' } }), (10 * 4.348 + 194.78).toFixed(2)],
    ['an unknown lesson counts 1', () => full({ geometri: 10 }, 'yks'), '110.00'],
  ])('%s', (_, score, shown) => {
    expect(score().toFixed(2)).toBe(shown);
  });

  it('scores each record of a list with its own exam type', () => {
    const sheet = (examType: string) => recordOf({ blocks: blocksOf({ turkce: 10 }), key: rowsOf('A', 'turkce', 'A'.repeat(10)), result: { kitapcik1: 'A', ...marksOf('turkce', 'A'.repeat(10)) }, examType });
    expect([sheet('yks'), sheet('lgs'), sheet('')].map((r) => scoreRecord(r).studentScore.toFixed(2))).toEqual(['133.00', '238.26', '0.00']);
    expect(scoreRecord(sheet('lgs')).totalNet).toBe(10);
  });

  it('scores the YKS example: Türkçe 30 and Matematik 20 nets make 265', () => {
    const entry = (name: string, net: number): ScoreEntry => ({ name, coefficient: 3.3, net, correct: { count: net }, incorrect: { count: 0 }, blank: { count: 0 } });
    expect(examScore([entry('turkce', 30), entry('matematik', 20)], 'yks')).toBeCloseTo(265, 10);
    expect(examScore([entry('turkce', 30)], 'lgs')).toBeCloseTo(30 * 3.3 + 194.78, 10);
    expect(examScore(null, 'lgs')).toBe(194.78);
  });
});

describe('booklet resolution', () => {
  const blocks = blocksOf({ matematik: 4 });
  const key = [...rowsOf('A', 'matematik', 'ABCD'), ...rowsOf('B', 'matematik', 'DCBA')];
  const sheet = (result: Record<string, unknown>, k = key) => scoreSheet(recordOf({ blocks, key: k, result, penalty: '0' }));

  it.each([
    ['the read booklet', { kitapcik1: 'B', ...marksOf('matematik', 'ABCD') }, key, 'B', 'read', 0],
    ['the read booklet, normalised', { kitapcik1: 'b ', ...marksOf('matematik', 'DCBA') }, key, 'B', 'read', 4],
    ['the only booklet of the key', { kitapcik1: 'C', ...marksOf('matematik', 'ABCD') }, rowsOf('A', 'matematik', 'ABCD'), 'A', 'single', 4],
    ['the better of two when none was read', { kitapcik1: '', ...marksOf('matematik', 'DCBA') }, key, 'B', 'best-match', 4],
    ['the earlier of two equal nets', { ...marksOf('matematik', 'AC__') }, key, 'A', 'best-match', 1],
    ['no booklet at all', { kitapcik1: 'A', ...marksOf('matematik', 'ABCD') }, [], null, 'unknown', 0],
  ])('%s', (_, result, k, booklet, source, correct) => {
    const scored = sheet(result, k);
    expect(scored).toMatchObject({ booklet, bookletSource: source, totalCorrect: correct });
  });

  it('matches "Tek_Kitapçık" to "Tek Kitapçık" and an unknown key still lists its blocks at zero', () => {
    const single = rowsOf('Tek Kitapçık', 'matematik', 'ABCD');
    expect(sheet({ kitapcik1: 'tek_kitapçık', ...marksOf('matematik', 'ABCD') }, [...single, ...rowsOf('A', 'matematik', 'DDDD')]))
      .toMatchObject({ bookletSource: 'read', totalCorrect: 4 });
    expect(sheet({}, []).gainsResultList).toEqual([expect.objectContaining({ name: 'matematik', net: 0 })]);
  });
});

describe('which answers count', () => {
  it('counts two marks as wrong, ignores keys without a key row and trims what was read', () => {
    const scored = scoreSheet(recordOf({
      blocks: blocksOf({ turkce: 4 }),
      key: rowsOf('A', 'turkce', 'AB C'),
      result: { kitapcik1: 'A', turkce1: ' A ', turkce2: 'BC', turkce3: 'D', turkce4: '', tc1: '1', adisoyadi1: 'A' },
      penalty: '0',
    }));
    expect(scored).toMatchObject({ totalCorrect: 1, totalIncorrect: 1, totalBlank: 1 });
  });

  it('keeps a lesson whose prefix begins another lesson from counting that lesson\'s questions', () => {
    const blocks = blocksOf({ turkce: 2, turkcedilbilgisi: 2 });
    const key = [...rowsOf('A', 'turkce', 'AA'), ...rowsOf('A', 'turkcedilbilgisi', 'BB')];
    const result = { kitapcik1: 'A', ...marksOf('turkce', 'AA'), ...marksOf('turkcedilbilgisi', 'BC') };
    const scored = scoreSheet(recordOf({ blocks, key, result, penalty: '0' }));
    expect(scored.gainsResultList.map((e) => [e.name, e.correct.count, e.incorrect.count])).toEqual([
      ['turkce', 2, 0],
      ['turkcedilbilgisi', 1, 1],
    ]);
    const record = recordOf({ blocks, key, result, penalty: '0' });
    expect(lessonRow(key, result, 'turkce_block1', record).totalQuestion).toBe(2);
  });

  it('names questions by the label prefix, never by the `_block<n>` key', () => {
    const blocks = { fen_block3: { type: 'question_area', fieldLabels: ['fenbilimleri1..2'], bubbleValues: ['A', 'B'] }, kimlik_block1: { type: 'identity' } };
    const key = rowsOf('A', 'fenbilimleri', 'AB');
    const result = { kitapcik1: 'A', fenbilimleri1: 'A', fenbilimleri2: 'A', fen_block31: 'A' };
    const record = recordOf({ blocks, key, result, penalty: '0' });
    expect(scoreSheet(record).gainsResultList).toEqual([expect.objectContaining({ name: 'fenbilimleri', coefficient: 4.123, net: 1 })]);
    expect(lessonRow(key, result, 'fen_block3', record)).toMatchObject({ number_of_correct_questions: 1, number_of_wrong_questions: 1 });
    // Without labels the key minus its suffix names the questions.
    const bare = recordOf({ blocks: { matematik_block2: { type: 'question_area' } }, key: rowsOf('A', 'matematik', 'A'), result: { kitapcik1: 'A', matematik1: 'A' } });
    expect(scoreSheet(bare).gainsResultList[0]).toMatchObject({ name: 'matematik', correct: { count: 1 } });
  });

  it.each([
    ['no template', { answer_key: [], result: {} }],
    ['nothing at all', {}],
    ['ill-typed pieces', { omr_forms: { template_json: { fieldBlocks: 'x' } }, answer_key: 'x', result: 7 }],
  ])('scores %s as empty', (_, record) => {
    expect(scoreSheet(record as never)).toMatchObject({ gainsResultList: [], totalCorrect: 0, totalNet: 0, bookletSource: 'unknown' });
  });
});

describe('lessonRow', () => {
  const blocks = blocksOf({ turkce: 20 });
  const key = rowsOf('A', 'turkce', A20);
  const mixed = marksOf('turkce', 'A'.repeat(15) + 'BBBB_');

  it.each([
    ['4', '14.00'],
    ['3', '13.67'],
    ['0', '15.00'],
    [undefined, '15.00'],
  ])('takes penalty %s as the score sheet does', (penalty, net) => {
    const result = { kitapcik1: 'A', ...mixed };
    expect(lessonRow(key, result, 'turkce_block1', recordOf({ blocks, key, result, penalty }))).toEqual({
      totalQuestion: 20, number_of_correct_questions: 15, number_of_wrong_questions: 4, number_of_blank_questions: 1, net,
    });
  });

  it('compares the read booklet exactly and falls back to "Tek Kitapçık" when none was read', () => {
    const result = { kitapcik1: 'a ', ...mixed };
    expect(lessonRow(key, result, 'turkce_block1', recordOf({ blocks, key, result })).totalQuestion).toBe(0);
    const single = rowsOf('Tek Kitapçık', 'turkce', A20);
    expect(lessonRow(single, mixed, 'turkce_block1', recordOf({ blocks, key: single, result: mixed })).totalQuestion).toBe(20);
    expect(lessonRow(null, null, 'x', {}).net).toBe('0.00');
  });
});
