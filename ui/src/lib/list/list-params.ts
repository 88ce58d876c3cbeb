import { deepEqual } from './equal';

export type ListValues = Record<string, unknown>;
export type SortOrder = 'asc' | 'desc' | '';

export interface ListParamsConfig<T extends ListValues> {
  apply: 'manual' | 'auto';
  autoKeys: readonly (keyof T)[];
  debounceKeys: readonly (keyof T)[];
}

export interface ListParamsSnapshot<T extends ListValues> {
  pending: T;
  /** null until the first apply when `initialApply` is false. */
  applied: T | null;
}

/** `page`: only the applied page moved; `applied`: everything pending was applied. */
export type ChangeOutcome = 'pending' | 'page' | 'applied' | 'debounce';

/** The keys that apply at once: every non-debounced key in auto mode, else the named ones. */
function isAutoKey<T extends ListValues>(config: ListParamsConfig<T>, key: keyof T): boolean {
  if (config.debounceKeys.includes(key)) return false;
  return config.apply === 'auto' || config.autoKeys.includes(key);
}

/** `page` goes back to 1 on every apply; the old applied object is kept when nothing differs, so no request repeats. */
export function applyPending<T extends ListValues>(state: ListParamsSnapshot<T>): ListParamsSnapshot<T> {
  const pending = 'page' in state.pending ? { ...state.pending, page: 1 } : state.pending;
  const applied = state.applied !== null && deepEqual(state.applied, pending) ? state.applied : { ...pending };
  return { pending, applied };
}

/**
 * One edit of the filter values. Unchanged keys are ignored; before the first apply only the pending values
 * move. A page change alone moves the applied page and keeps the applied filters; another auto key applies
 * everything pending; a debounced key asks for a later apply.
 */
export function changeValues<T extends ListValues>(
  state: ListParamsSnapshot<T>,
  config: ListParamsConfig<T>,
  changes: Partial<T>,
): { state: ListParamsSnapshot<T>; outcome: ChangeOutcome } {
  const changed = (Object.keys(changes) as (keyof T)[]).filter((k) => !deepEqual(state.pending[k], changes[k]));
  if (changed.length === 0) return { state, outcome: 'pending' };
  const pending = { ...state.pending };
  for (const k of changed) pending[k] = changes[k] as T[keyof T];
  const next = { pending, applied: state.applied };
  if (state.applied === null) return { state: next, outcome: 'pending' };
  if (changed.some((k) => isAutoKey(config, k))) {
    if (changed.length === 1 && changed[0] === 'page') {
      return { state: { pending, applied: { ...state.applied, page: pending.page } }, outcome: 'page' };
    }
    return { state: applyPending(next), outcome: 'applied' };
  }
  if (changed.some((k) => config.debounceKeys.includes(k))) return { state: next, outcome: 'debounce' };
  return { state: next, outcome: 'pending' };
}

export const readSortOrder = (value: unknown): SortOrder => (value === 'asc' || value === 'desc' ? value : '');

export const readPositive = (value: unknown, fallback: number): number => {
  const n = typeof value === 'string' ? Number(value) : value;
  return typeof n === 'number' && Number.isFinite(n) && n > 0 ? n : fallback;
};
