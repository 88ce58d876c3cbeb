import { describe, expect, it } from 'vitest';
import { chooseAchievement, pressOption } from './key-edits';
import type { AnswerKey } from './records';

const row = (booklet: string, key: string, option: string, gains: number | string = 0) => ({
  booklet, answer_key_and_achievements: { [key]: option, gains },
});

describe('pressing options', () => {
  const start: AnswerKey = [row('A', 'turkce1', 'B', 12), row('B', 'turkce1', 'C')];

  it.each([
    ['a new answer is added with no achievement', 'A', 'turkce2', 'D', [...start, row('A', 'turkce2', 'D')]],
    ['another option keeps the achievement', 'A', 'turkce1', 'E', [row('A', 'turkce1', 'E', 12), start[1]]],
    ['the same option again clears answer and achievement', 'A', 'turkce1', 'B', [start[1]]],
    ['each booklet keeps its own row', 'B', 'turkce1', 'C', [start[0]]],
    ['a booklet without the question gets one', 'C', 'turkce1', 'A', [...start, row('C', 'turkce1', 'A')]],
  ])('%s', (_, booklet, key, option, expected) => {
    expect(pressOption(start, booklet, key, option)).toEqual(expected);
    expect(start).toEqual([row('A', 'turkce1', 'B', 12), row('B', 'turkce1', 'C')]);
  });

  it('gives an achievement only to an answered question of that booklet', () => {
    expect(chooseAchievement(start, 'B', 'turkce1', 5)).toEqual([start[0], row('B', 'turkce1', 'C', 5)]);
    expect(chooseAchievement(start, 'B', 'turkce2', 5)).toEqual(start);
  });
});
