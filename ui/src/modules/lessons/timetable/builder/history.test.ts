import { describe, expect, it } from 'vitest';
import { updatePlanItem } from '../edits';
import { makeModel } from '../test-fixtures';
import type { TimetableModel } from '../types';
import { canRedo, canUndo, HISTORY_LIMIT, historyReducer, initialHistory, isDirty, type EditorHistory, type HistoryAction } from './history';

const base = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Fizik', teacherId: '1' }] }] });
const subject = (m: TimetableModel) => m.sections[0]!.plan[0]!.subject;
const typed = (m: TimetableModel, text: string) => updatePlanItem(m, '5-1', 'p1', { subject: text });
const run = (state: EditorHistory, actions: HistoryAction[]) => actions.reduce(historyReducer, state);

describe('editor history', () => {
  it.each([
    // [tags with their times, undo steps back to the start]
    ['typing in one field within the window is one step', [['subject', 0], ['subject', 1_000], ['subject', 2_400]], 1],
    ['a pause of 1.5 s starts a new step', [['subject', 0], ['subject', 1_500]], 2],
    ['two fields within the window are two steps', [['subject', 0], ['hours', 200]], 2],
    ['untagged changes are a step each', [[undefined, 0], [undefined, 10]], 2],
  ] as const)('%s', (_, changes, steps) => {
    let state = initialHistory(base);
    changes.forEach(([tag, at], i) => (state = historyReducer(state, { type: 'change', model: typed(state.model, `Fizik ${i}`), tag, at })));
    expect(state.past).toHaveLength(steps);
    state = run(state, Array.from({ length: steps }, () => ({ type: 'undo' }) as const));
    expect(state.model).toBe(base);
    expect(isDirty(state)).toBe(false);
  });

  it('undoes and redoes; a new change clears what was undone; a change to the same model is no step', () => {
    const a = typed(base, 'A');
    const b = typed(a, 'B');
    let state = run(initialHistory(base), [
      { type: 'change', model: a, at: 0 },
      { type: 'change', model: b, at: 10_000 },
      { type: 'undo' },
    ]);
    expect(state.model).toBe(a);
    expect(canRedo(state)).toBe(true);
    state = historyReducer(state, { type: 'redo' });
    expect(state.model).toBe(b);
    state = run(state, [{ type: 'undo' }, { type: 'change', model: typed(a, 'C'), at: 20_000 }]);
    expect(subject(state.model)).toBe('C');
    expect(canRedo(state)).toBe(false);
    expect(historyReducer(state, { type: 'change', model: state.model, at: 30_000 })).toBe(state);
    // Undoing past the first change and redoing again changes nothing more.
    expect(run(initialHistory(base), [{ type: 'undo' }, { type: 'redo' }]).model).toBe(base);
  });

  it('keeps at most 60 earlier models, on changes and on redo', () => {
    let state = initialHistory(base);
    for (let i = 0; i < HISTORY_LIMIT + 5; i++) state = historyReducer(state, { type: 'change', model: typed(state.model, `S${i}`), at: i * 10_000 });
    expect(state.past).toHaveLength(HISTORY_LIMIT);
    expect(subject(state.past[0]!)).toBe('S4');
    state = run(state, [{ type: 'undo' }, { type: 'redo' }]);
    expect(state.past).toHaveLength(HISTORY_LIMIT);
    expect(canUndo(state)).toBe(true);
  });

  it('is dirty by identity against the saved mark; load starts over', () => {
    const a = typed(base, 'A');
    let state = historyReducer(initialHistory(base), { type: 'change', model: a, at: 0 });
    expect(isDirty(state)).toBe(true);
    state = historyReducer(state, { type: 'saved', model: a });
    expect(isDirty(state)).toBe(false);
    expect(canUndo(state)).toBe(true);
    // Undoing to the earlier model is a change against what was saved.
    expect(isDirty(historyReducer(state, { type: 'undo' }))).toBe(true);
    const loaded = historyReducer(state, { type: 'load', model: base });
    expect(loaded).toEqual(initialHistory(base));
  });
});
