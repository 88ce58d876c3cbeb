// What the answer-key edit page lists: booklets, lessons and questions of a loaded key.
import { isQuestionKeyOf, type AnswerKey, type AnswerKeyRow } from './scoring';

/** The question key a row holds (every key but `gains`). */
export const questionKeyOf = (row: AnswerKeyRow): string | undefined =>
  Object.keys(row.answer_key_and_achievements).find((key) => key !== 'gains');

const distinct = (values: string[]): string[] => [...new Set(values)];

/** The key's booklets in order of appearance, or A, B and C for a key without any. */
export function editBooklets(key: AnswerKey): string[] {
  const booklets = distinct(key.map((row) => row.booklet).filter((b) => typeof b === 'string' && b !== ''));
  return booklets.length > 0 ? booklets : ['A', 'B', 'C'];
}

export const firstBooklet = (booklets: readonly string[]): string => (booklets.includes('A') ? 'A' : (booklets[0] ?? 'A'));

/** The lesson prefixes of the key: its question keys without their digits. */
export const editLessons = (key: AnswerKey): string[] =>
  distinct(key.flatMap((row) => {
    const question = questionKeyOf(row);
    return question ? [question.replace(/\d/g, '')] : [];
  }).filter((prefix) => prefix !== ''));

export interface EditQuestion {
  key: string;
  number: number;
  answer: string;
  gains: number | string | null;
}

/** The lesson's questions of one booklet, by the number in their key. */
export function editQuestions(key: AnswerKey, booklet: string, prefix: string): EditQuestion[] {
  return key
    .flatMap((row) => {
      const question = questionKeyOf(row);
      if (row.booklet !== booklet || !question || !isQuestionKeyOf(prefix, question)) return [];
      const answer = row.answer_key_and_achievements[question];
      const gains = row.answer_key_and_achievements.gains;
      return [{
        key: question,
        number: Number(question.slice(prefix.length)),
        answer: typeof answer === 'string' ? answer : '',
        gains: typeof gains === 'number' || typeof gains === 'string' ? gains : null,
      }];
    })
    .sort((a, b) => a.number - b.number);
}
