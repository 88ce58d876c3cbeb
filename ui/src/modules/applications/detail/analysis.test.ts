import { describe, expect, it } from 'vitest';
import { blocksOf, marksOf, recordOf, rowsOf } from './testing';
import { analysisStats, latestExams, parseAnalysis, round2, scoreExams, subjectFigures } from './analysis';

describe('analysis text', () => {
  it('cuts sections at numbered markers, titles without their colon, bullets and paragraphs', () => {
    const text = 'Giriş notu\n1. Genel Durum: iyi\nÖğrenci düzenli ilerliyor.\n- Matematik güçlü\n-Türkçe: dikkat\n\n2.\tÖneriler:\n- Haftada 2.5 saat tekrar';
    expect(parseAnalysis(text)).toEqual([
      { title: 'Giriş notu', lines: [] },
      { title: 'Genel Durum iyi', lines: [
        { kind: 'paragraph', text: 'Öğrenci düzenli ilerliyor.' },
        { kind: 'bullet', text: 'Matematik güçlü' },
        { kind: 'bullet', text: 'Türkçe: dikkat' },
      ] },
      { title: 'Öneriler', lines: [{ kind: 'bullet', text: 'Haftada 2.5 saat tekrar' }] },
    ]);
  });
  it.each([[''], ['   \n'], [null], [42]])('%j has no sections', (text) => expect(parseAnalysis(text)).toEqual([]));
  it('keeps markup as text', () => {
    expect(parseAnalysis('1. <b>Başlık</b>\n<img src=x onerror=alert(1)>')[0]).toEqual({
      title: '<b>Başlık</b>', lines: [{ kind: 'paragraph', text: '<img src=x onerror=alert(1)>' }],
    });
  });
});

describe('per-subject figures', () => {
  const blocks = blocksOf({ turkce: 4, matematik: 3 });
  const key = [...rowsOf('Tek Kitapçık', 'turkce', 'ABCD'), ...rowsOf('Tek Kitapçık', 'matematik', 'ABC')];
  const full = recordOf({ blocks, key, result: { ...marksOf('turkce', 'AB_A'), ...marksOf('matematik', 'ABD') }, penalty: '4', examType: 'lgs' });
  // The second exam's form has no mathematics block.
  const turkishOnly = recordOf({ blocks: blocksOf({ turkce: 4 }), key, result: marksOf('turkce', 'ABCD'), penalty: '0', examType: 'tyt' });

  it('sums over exams, averages nets over all exams, rates as whole percents', () => {
    const exams = scoreExams([full, turkishOnly]);
    expect(subjectFigures(exams)).toEqual([
      { name: 'turkce', total: 8, correct: 6, wrong: 1, blank: 1, rate: 75, average: round2((1.75 + 4) / 2) },
      { name: 'matematik', total: 3, correct: 2, wrong: 1, blank: 0, rate: 67, average: round2(1.75 / 2) },
    ]);
    const stats = analysisStats(exams, subjectFigures(exams));
    expect(stats.averageSuccess).toBe(71);
    expect(stats.averageScore).toBe(round2((exams[0]!.score + exams[1]!.score) / 2));
  });
  it('is empty without exams and rounds halves up', () => {
    expect(subjectFigures([])).toEqual([]);
    expect(analysisStats([], [])).toEqual({ averageSuccess: 0, averageScore: 0 });
    expect(round2(1.005)).toBe(1.01);
    expect(round2(0.875)).toBe(0.88);
  });
  it('lists the last ten, newest first', () => {
    const exams = scoreExams(Array.from({ length: 12 }, (_, i) => ({ ...turkishOnly, exam_code: `K${i}` })));
    expect(latestExams(exams).map((e) => e.record.exam_code)).toEqual(['K11', 'K10', 'K9', 'K8', 'K7', 'K6', 'K5', 'K4', 'K3', 'K2']);
  });
});
