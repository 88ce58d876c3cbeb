// Small builders of templates, keys and sheets for the scoring tests and the benchmark.
import type { AnswerKeyRow, ExamResultRecord, FieldBlocks, ReadResult } from './records';

/** `{turkce: 20, matematik: 20}` → question blocks `turkce_block1`… with labels `turkce1..20`. */
export function blocksOf(lessons: Record<string, number>, extra: Partial<Record<string, object>> = {}): FieldBlocks {
  return Object.fromEntries(
    Object.entries(lessons).map(([prefix, count], i) => [
      `${prefix}_block${i + 1}`,
      { type: 'question_area', fieldLabels: [`${prefix}1..${count}`], bubbleValues: ['A', 'B', 'C', 'D', 'E'], ...extra[prefix] },
    ]),
  );
}

/** One key row per letter of `answers` (a space leaves the question out). */
export function rowsOf(booklet: string, prefix: string, answers: string, from = 1): AnswerKeyRow[] {
  return [...answers].flatMap((option, i) =>
    option === ' ' ? [] : [{ booklet, answer_key_and_achievements: { [`${prefix}${from + i}`]: option, gains: 0 } }],
  );
}

/** The read marks of one lesson: one entry per letter, `_` for an empty bubble row. */
export function marksOf(prefix: string, marks: string | string[]): ReadResult {
  const list = typeof marks === 'string' ? [...marks] : marks;
  return Object.fromEntries(list.map((mark, i) => [`${prefix}${i + 1}`, mark === '_' ? '' : mark]));
}

export function recordOf(parts: {
  blocks: FieldBlocks;
  key: AnswerKeyRow[];
  result: ReadResult;
  penalty?: string;
  examType?: string;
}): ExamResultRecord {
  return {
    omr_forms: { exam_type: parts.examType ?? 'lgs', template_json: { fieldBlocks: parts.blocks } },
    answer_key: parts.key,
    result: parts.result,
    correct_delete_count: 'penalty' in parts ? parts.penalty : '4',
  };
}
