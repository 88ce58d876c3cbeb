// The exam analysis tab for 100 results (scoring each by its own type, then the per-subject figures) against
// parsing the service's answer alone, in the same run.
// Run from ui/: npx vitest bench --run src/modules/applications/detail/bench
import { bench, describe } from 'vitest';
import { analysisStats, examsOf, parseAnalysis, scoreExams, subjectFigures } from '../analysis';
import { blocksOf, marksOf, recordOf, rowsOf } from '../testing';

const LESSONS = { turkce: 20, matematik: 20, fenbilimleri: 20, dinkulturu: 10, ingilizce: 10, sosyalbilgiler: 10 };

/** The answer as the service sends it: 100 results of 90 questions, two exam types, each with its own key copy. */
function benchmarkAnswer(count = 100): string {
  let state = 11;
  const next = () => (state = (state * 48271) % 2147483647);
  const answers = (n: number) => Array.from({ length: n }, () => 'ABCDE'[next() % 5]!).join('');
  const key = Object.entries(LESSONS).flatMap(([prefix, n]) => rowsOf('Tek Kitapçık', prefix, answers(n)));
  const exams = Array.from({ length: count }, (_, i) => ({
    ...recordOf({
      blocks: blocksOf(LESSONS),
      key,
      result: Object.assign({}, ...Object.entries(LESSONS).map(([prefix, n]) => marksOf(prefix, [...answers(n)].map((c) => (next() % 7 === 0 ? '_' : c)).join('')))),
      penalty: '4',
      examType: i % 2 === 0 ? 'lgs' : 'tyt',
    }),
    exam: { name: `Deneme ${i + 1}` },
    exam_code: `D-${i + 1}`,
    created_at: '2026-12-01 10:00:00',
  }));
  return JSON.stringify({ student_exams: exams, total_exams: count, cache_age_days: 0, is_cached: true, ai_analysis: { analysis: '1. Genel:\n- iyi\n2. Öneriler:\ntekrar' } });
}

const answer = benchmarkAnswer();
// Kept, so no step's result can be optimised away.
export let sink = 0;

describe('exam analysis tab, 100 results of 90 questions', () => {
  bench('JSON.parse of the answer alone (baseline)', () => {
    sink += (JSON.parse(answer) as { total_exams: number }).total_exams;
  });
  bench('parse + scoring by exam type + per-subject figures + analysis sections', () => {
    const data = JSON.parse(answer) as { student_exams: unknown; ai_analysis: { analysis: string } };
    const exams = scoreExams(examsOf(data.student_exams));
    const subjects = subjectFigures(exams);
    sink += analysisStats(exams, subjects).averageScore + parseAnalysis(data.ai_analysis.analysis).length;
  });
});
