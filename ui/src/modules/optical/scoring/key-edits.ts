// How an answer key changes as the user presses options and picks achievements.
import type { AnswerKey, AnswerKeyRow } from './records';

const holds = (row: AnswerKeyRow, booklet: string, questionKey: string) =>
  row.booklet === booklet && Object.hasOwn(row.answer_key_and_achievements, questionKey);

/** Pressing an option: adds the answer, changes it keeping the achievement, or clears it when pressed again. */
export function pressOption(key: AnswerKey, booklet: string, questionKey: string, option: string): AnswerKey {
  const at = key.findIndex((row) => holds(row, booklet, questionKey));
  if (at < 0) return [...key, { booklet, answer_key_and_achievements: { [questionKey]: option, gains: 0 } }];
  const row = key[at]!;
  if (row.answer_key_and_achievements[questionKey] === option) return key.filter((_, i) => i !== at);
  const changed = { ...row, answer_key_and_achievements: { ...row.answer_key_and_achievements, [questionKey]: option } };
  return key.map((r, i) => (i === at ? changed : r));
}

/** Choosing an achievement for an answered question; an unanswered one has none to take. */
export function chooseAchievement(key: AnswerKey, booklet: string, questionKey: string, gains: number | string): AnswerKey {
  return key.map((row) =>
    holds(row, booklet, questionKey) ? { ...row, answer_key_and_achievements: { ...row.answer_key_and_achievements, gains } } : row,
  );
}

/** The row of a question in a booklet, if answered. */
export const rowOf = (key: AnswerKey, booklet: string, questionKey: string): AnswerKeyRow | undefined =>
  key.find((row) => holds(row, booklet, questionKey));
