// Small builders of exam results for the analysis tests and benchmark: a question block per lesson, a key and marks.
import type { ExamResultRecord } from '@/modules/optical';

export const blocksOf = (lessons: Record<string, number>) =>
  Object.fromEntries(Object.entries(lessons).map(([prefix, count], i) => [
    `${prefix}_block${i + 1}`, { type: 'question_area', fieldLabels: [`${prefix}1..${count}`], bubbleValues: ['A', 'B', 'C', 'D', 'E'] },
  ]));

/** One key row per letter of `answers`. */
export const rowsOf = (booklet: string, prefix: string, answers: string) =>
  [...answers].map((option, i) => ({ booklet, answer_key_and_achievements: { [`${prefix}${i + 1}`]: option, gains: 0 } }));

/** The read marks of one lesson; '_' is a blank row. */
export const marksOf = (prefix: string, marks: string) =>
  Object.fromEntries([...marks].map((mark, i) => [`${prefix}${i + 1}`, mark === '_' ? '' : mark]));

export const recordOf = (parts: { blocks: object; key: object[]; result: object; penalty: string; examType: string }): ExamResultRecord => ({
  omr_forms: { exam_type: parts.examType, template_json: { fieldBlocks: parts.blocks as never } },
  answer_key: parts.key,
  result: parts.result,
  correct_delete_count: parts.penalty,
});
