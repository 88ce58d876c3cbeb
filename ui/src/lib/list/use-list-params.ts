import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { deepEqual } from './equal';
import {
  applyPending, changeValues, type ListParamsConfig, type ListParamsSnapshot, type ListValues, readPositive,
  readSortOrder, type SortOrder,
} from './list-params';
import { readSearch, writeSearch } from './url-sync';

export const DEFAULT_DEBOUNCE_MS = 400;

export interface UseListParamsOptions<T extends ListValues> {
  defaults: T;
  /** What "reset" restores; `defaults` unless given. */
  resetValues?: T;
  apply?: 'manual' | 'auto';
  /** Keys that apply at once in manual mode; by default whichever of page, limit and sortBy exist. */
  autoKeys?: readonly (keyof T & string)[];
  debounceKeys?: readonly (keyof T & string)[];
  debounceMs?: number;
  /** false: nothing is applied (and the list stays disabled) until the first explicit apply. */
  initialApply?: boolean;
  /** Keep the applied values in the address: true for every key, or the keys to keep. */
  urlSync?: boolean | readonly (keyof T & string)[];
  urlMode?: 'replace' | 'push';
}

export interface ListParams<T extends ListValues> {
  pending: T;
  /** The values the list request uses; undefined while nothing is applied. */
  applied: T | undefined;
  isDirty: boolean;
  set<K extends keyof T>(key: K, value: T[K]): void;
  patch(values: Partial<T>): void;
  /** Applies the pending values; false when that left the request as it was (the caller may read again). */
  apply(): boolean;
  reset(): void;
  page: number;
  limit: number;
  sortBy: SortOrder;
  /** `replace`: the address entry is replaced rather than followed by a new one (a correction, not a step). */
  setPage(page: number, options?: { replace?: boolean }): void;
  setLimit(limit: number): void;
  setSortBy(sortBy: SortOrder): void;
}

const PAGING_KEYS = ['page', 'limit', 'sortBy'] as const;

interface Settings<T extends ListValues> {
  config: ListParamsConfig<T>;
  defaults: T;
  resetValues: T;
  /** A synced key's default, for writing and for reading back by type. */
  model: ListValues;
  synced: string[];
  debounceMs: number;
  urlMode: 'replace' | 'push';
  has: (key: string) => boolean;
}

function settingsOf<T extends ListValues>(o: UseListParamsOptions<T>): Settings<T> {
  const resetValues = o.resetValues ?? o.defaults;
  const model = { ...resetValues, ...o.defaults };
  const has = (key: string) => key in o.defaults || key in resetValues;
  const allKeys = Object.keys(model);
  return {
    config: {
      apply: o.apply ?? 'manual',
      autoKeys: o.autoKeys ?? PAGING_KEYS.filter((k) => k in o.defaults),
      debounceKeys: o.debounceKeys ?? [],
    },
    defaults: o.defaults,
    resetValues,
    model,
    synced: o.urlSync === true ? allKeys : Array.isArray(o.urlSync) ? [...o.urlSync] : [],
    debounceMs: o.debounceMs ?? DEFAULT_DEBOUNCE_MS,
    urlMode: o.urlMode ?? 'replace',
    has,
  };
}

const bare = (search: string) => search.replace(/^\?/, '');

/**
 * Filter, page and sort state of a list: the pending values the inputs edit and the applied values the
 * request uses. The options are read once, when the list mounts. Needs a router (the address sync reads it).
 */
export function useListParams<T extends ListValues>(options: UseListParamsOptions<T>): ListParams<T> {
  const location = useLocation();
  const navigate = useNavigate();
  const [settings] = useState(() => settingsOf(options));
  const [snapshot, setSnapshot] = useState<ListParamsSnapshot<T>>(() => {
    const fromAddress = readSearch(location.search, settings.synced, settings.model) as Partial<T>;
    const pending = { ...settings.defaults, ...fromAddress };
    return { pending, applied: options.initialApply === false ? null : pending };
  });
  const current = useRef(snapshot);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const cancelDebounce = useCallback(() => {
    clearTimeout(timer.current);
    timer.current = undefined;
  }, []);

  const commit = useCallback((next: ListParamsSnapshot<T>) => {
    if (next === current.current) return;
    current.current = next;
    setSnapshot(next);
  }, []);

  const apply = useCallback((): boolean => {
    cancelDebounce();
    const before = current.current;
    const next = applyPending(before);
    commit(next);
    return next.applied !== before.applied;
  }, [cancelDebounce, commit]);

  const patch = useCallback(
    (values: Partial<T>) => {
      const { state, outcome } = changeValues(current.current, settings.config, values);
      commit(state);
      if (outcome === 'applied') cancelDebounce();
      if (outcome === 'debounce') {
        cancelDebounce();
        timer.current = setTimeout(apply, settings.debounceMs);
      }
    },
    [apply, cancelDebounce, commit, settings],
  );

  const reset = useCallback(() => {
    cancelDebounce();
    commit({ pending: { ...settings.resetValues }, applied: { ...settings.resetValues } });
  }, [cancelDebounce, commit, settings]);

  useEffect(() => cancelDebounce, [cancelDebounce]);

  // The address: written after each change of the applied values, read back when it changes from outside.
  // The router renders a location change in a transition. A write of ours still pending there would be rendered
  // together with a back pressed just after it, as the very location the write started from, and the list would
  // miss the back. So a write is rendered at once (flushSync, which React honours only outside its own effects:
  // hence the microtask), and each new location is compared with the address the applied values stand for.
  /** The address the applied values stand for: the last one written or read. */
  const lastSearch = useRef<string | null>(null);
  /** Applied values taken from the address, which are not written back to it. */
  const readBack = useRef<T | null>(null);
  const hasWritten = useRef(false);
  const replaceNext = useRef(false);

  useEffect(() => {
    if (settings.synced.length === 0) return;
    const search = bare(location.search);
    if (lastSearch.current === null || search === lastSearch.current) {
      lastSearch.current = search;
      return;
    }
    lastSearch.current = search;
    const values = readSearch(search, settings.synced, settings.model) as Partial<T>;
    const before = current.current;
    const pending = { ...before.pending, ...values };
    const merged = before.applied === null ? null : { ...before.applied, ...values };
    const applied = merged !== null && before.applied !== null && deepEqual(merged, before.applied) ? before.applied : merged;
    cancelDebounce();
    readBack.current = applied;
    commit({ pending: deepEqual(pending, before.pending) ? before.pending : pending, applied });
  }, [location, settings, cancelDebounce, commit]);

  const applied = snapshot.applied;
  useEffect(() => {
    if (settings.synced.length === 0 || applied === null || applied === readBack.current) return;
    let live = true;
    queueMicrotask(() => {
      if (!live) return;
      const correction = replaceNext.current;
      replaceNext.current = false;
      const next = writeSearch(location.search, settings.synced, applied, settings.model);
      if (next === lastSearch.current) return;
      lastSearch.current = next;
      const replace = !hasWritten.current || settings.urlMode === 'replace' || correction;
      hasWritten.current = true;
      const to = { pathname: location.pathname, search: next ? `?${next}` : '', hash: location.hash };
      void navigate(to, { replace, state: location.state, flushSync: true });
    });
    // A newer change (or leaving the page) before the microtask supersedes this write.
    return () => {
      live = false;
    };
    // Only a change of the applied values writes; the location is read as it stands then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [applied]);

  return useMemo(() => {
    const setKey = (key: string, value: unknown) => {
      if (settings.has(key)) patch({ [key]: value } as Partial<T>);
    };
    return {
      pending: snapshot.pending,
      applied: snapshot.applied ?? undefined,
      isDirty: snapshot.applied === null || !deepEqual(snapshot.pending, snapshot.applied),
      set: (key, value) => patch({ [key]: value } as unknown as Partial<T>),
      patch,
      apply,
      reset,
      page: readPositive(snapshot.pending.page, 1),
      limit: readPositive(snapshot.pending.limit, 10),
      sortBy: readSortOrder(snapshot.pending.sortBy),
      setPage: (page, options) => {
        if (options?.replace && page !== readPositive(snapshot.pending.page, 1)) replaceNext.current = true;
        setKey('page', page);
      },
      setLimit: (limit) => setKey('limit', limit),
      setSortBy: (sortBy) => setKey('sortBy', sortBy),
    };
  }, [snapshot, patch, apply, reset, settings]);
}
