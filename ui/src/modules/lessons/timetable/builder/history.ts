// The editor's undo history: a pure reducer over immutable models.
import type { TimetableModel } from '../types';

export const HISTORY_LIMIT = 60;
/** Changes with the same tag closer than this make one undo step (typing in one field). */
export const MERGE_WINDOW_MS = 1_500;

export interface EditorHistory {
  readonly model: TimetableModel;
  /** The model last loaded or saved. */
  readonly saved: TimetableModel;
  readonly past: readonly TimetableModel[];
  readonly future: readonly TimetableModel[];
  readonly lastTag: string | null;
  readonly lastAt: number;
}

export type HistoryAction =
  | { readonly type: 'change'; readonly model: TimetableModel; readonly tag?: string; readonly at: number }
  | { readonly type: 'undo' }
  | { readonly type: 'redo' }
  /** A fresh document: history starts over. */
  | { readonly type: 'load'; readonly model: TimetableModel }
  /** The model that was sent is now the stored one. */
  | { readonly type: 'saved'; readonly model: TimetableModel };

export function initialHistory(model: TimetableModel): EditorHistory {
  return { model, saved: model, past: [], future: [], lastTag: null, lastAt: 0 };
}

const capped = (list: readonly TimetableModel[]) => (list.length > HISTORY_LIMIT ? list.slice(list.length - HISTORY_LIMIT) : list);

export function historyReducer(state: EditorHistory, action: HistoryAction): EditorHistory {
  switch (action.type) {
    case 'change': {
      if (action.model === state.model) return state;
      const tag = action.tag ?? null;
      const merge = tag !== null && tag === state.lastTag && action.at - state.lastAt < MERGE_WINDOW_MS;
      return {
        ...state,
        model: action.model,
        past: merge ? state.past : capped([...state.past, state.model]),
        future: [],
        lastTag: tag,
        lastAt: action.at,
      };
    }
    case 'undo': {
      const previous = state.past[state.past.length - 1];
      if (!previous) return state;
      return { ...state, model: previous, past: state.past.slice(0, -1), future: [...state.future, state.model], lastTag: null };
    }
    case 'redo': {
      const next = state.future[state.future.length - 1];
      if (!next) return state;
      return { ...state, model: next, past: capped([...state.past, state.model]), future: state.future.slice(0, -1), lastTag: null };
    }
    case 'load':
      return initialHistory(action.model);
    case 'saved':
      return { ...state, saved: action.model };
  }
}

/** Dirty by identity: edits that return the same model change nothing. */
export const isDirty = (state: EditorHistory): boolean => state.model !== state.saved;
export const canUndo = (state: EditorHistory): boolean => state.past.length > 0;
export const canRedo = (state: EditorHistory): boolean => state.future.length > 0;
