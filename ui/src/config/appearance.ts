import { z } from 'zod';
import { DEFAULT_LAYOUT, isLayoutId, LAYOUTS, type ContentWidth, type LayoutId } from '@/layouts/catalogue';
import type { KeyValueStore } from '@/platform/storage';

export const APPEARANCE_KEY = 'tarvona.appearance.v1';
export const LEGACY_STATE_KEY = 'persist:root';

export type Container = 'auto' | ContentWidth;
export type LayoutOption = boolean | string | number;

export interface AppearanceRecord {
  v: 1;
  layout: LayoutId;
  container: Container;
  tourSeen: boolean;
  options: Record<string, LayoutOption>;
}


export const defaultAppearance = (tourSeen = false): AppearanceRecord => ({
  v: 1,
  layout: DEFAULT_LAYOUT,
  container: 'auto',
  tourSeen,
  options: {},
});

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const optionSchema = z.union([z.boolean(), z.string(), z.number()]);

// Each broken field falls back on its own; of the options, the broken ones are left out.
const appearanceSchema = z.object({
  v: z.literal(1),
  layout: z.custom<LayoutId>(isLayoutId).catch(DEFAULT_LAYOUT),
  container: z.enum(['auto', 'fixed', 'fluid']).catch('auto'),
  tourSeen: z.boolean().catch(false),
  options: z
    .record(z.string(), z.unknown())
    .catch({})
    .transform((options) => Object.fromEntries(Object.entries(options).filter(([, option]) => optionSchema.safeParse(option).success)) as Record<string, LayoutOption>),
});

/** A stored record with each broken field reset on its own; null when it is no record of this version at all. */
export function repairAppearance(value: unknown): AppearanceRecord | null {
  const parsed = appearanceSchema.safeParse(value);
  return parsed.success ? parsed.data : null;
}

/** The previous panel kept `isJoyride: false` once its tour had been shown (values may be JSON texts). */
function legacyTourSeen(storage: KeyValueStore): boolean {
  const legacy = storage.get<unknown>(LEGACY_STATE_KEY);
  if (!isPlainObject(legacy)) return false;
  return legacy.isJoyride === false || legacy.isJoyride === 'false';
}

export const effectiveWidth = (record: AppearanceRecord): ContentWidth =>
  record.container === 'auto' ? LAYOUTS[record.layout].width : record.container;

type Listener = (record: AppearanceRecord) => void;

export interface AppearanceStore {
  get(): AppearanceRecord;
  set(partial: Partial<Omit<AppearanceRecord, 'v'>>): void;
  replace(record: AppearanceRecord): void;
  reset(): void;
  subscribe(listener: Listener): () => void;
}

function sameValue(a: unknown, b: unknown): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

export function createAppearanceStore(storage: KeyValueStore): AppearanceStore {
  const stored = storage.get<unknown>(APPEARANCE_KEY);
  let record = repairAppearance(stored);
  if (!record) {
    const seen = legacyTourSeen(storage);
    record = defaultAppearance(seen);
    if (stored === null && seen) storage.set(APPEARANCE_KEY, record);
  }
  const listeners = new Set<Listener>();

  const commit = (next: AppearanceRecord) => {
    record = next;
    storage.set(APPEARANCE_KEY, next);
    for (const listener of [...listeners]) listener(next);
  };

  return {
    get: () => record!,
    set(partial) {
      const current = record!;
      const changed = (Object.keys(partial) as (keyof typeof partial)[]).some(
        (key) => partial[key] !== undefined && !sameValue(partial[key], current[key]),
      );
      if (!changed) return;
      const next = repairAppearance({ ...current, ...partial, v: 1 });
      if (next) commit(next);
    },
    replace(next) {
      commit(repairAppearance(next) ?? defaultAppearance(record!.tourSeen));
    },
    reset() {
      commit(defaultAppearance(record!.tourSeen));
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/**
 * A `layout` parameter in the address (the query, or the query inside the hash) picks the layout once: it is
 * removed from the address without a navigation, and applied when it names a known layout.
 */
export function takeLayoutFromAddress(store: AppearanceStore, win: Window = window): void {
  const url = new URL(win.location.href);
  let picked: string | null = null;
  if (url.searchParams.has('layout')) {
    picked = url.searchParams.get('layout');
    url.searchParams.delete('layout');
  }
  const queryAt = url.hash.indexOf('?');
  if (queryAt >= 0) {
    const hashQuery = new URLSearchParams(url.hash.slice(queryAt + 1));
    if (hashQuery.has('layout')) {
      picked = hashQuery.get('layout');
      hashQuery.delete('layout');
      const rest = hashQuery.toString();
      url.hash = url.hash.slice(0, queryAt) + (rest ? `?${rest}` : '');
    }
  }
  if (picked === null) return;
  win.history.replaceState(win.history.state, '', url.href);
  if (isLayoutId(picked)) store.set({ layout: picked });
}
