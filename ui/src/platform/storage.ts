/**
 * Local and session storage behind a wrapper that never throws: a value the browser refuses to store is kept in
 * memory for the life of the page, so callers see their own writes either way.
 */

export type StorageArea = 'localStorage' | 'sessionStorage';

/** Raw text access to one storage area, with the in-memory fallback. */
export interface RawArea {
  read(key: string): string | null;
  /** Returns whether the browser really stored the text (false: kept in memory only). */
  write(key: string, text: string): boolean;
  remove(key: string): void;
}

function areaOf(area: StorageArea): Storage | null {
  try {
    return globalThis[area] ?? null;
  } catch {
    return null;
  }
}

export function createRawArea(area: StorageArea, resolve: () => Storage | null = () => areaOf(area)): RawArea {
  const memory = new Map<string, string>();
  return {
    read(key) {
      if (memory.has(key)) return memory.get(key) ?? null;
      try {
        return resolve()?.getItem(key) ?? null;
      } catch {
        return null;
      }
    },
    write(key, text) {
      try {
        const storage = resolve();
        if (!storage) throw new Error(`${area} yok`);
        storage.setItem(key, text);
        memory.delete(key);
        return true;
      } catch {
        memory.set(key, text);
        console.warn(`Tarayıcı deposuna yazılamadı (${area}); değer yalnızca bu sayfa için bellekte tutuluyor.`);
        return false;
      }
    },
    remove(key) {
      memory.delete(key);
      try {
        resolve()?.removeItem(key);
      } catch {
        // Nothing stored that we could reach; the memory copy is gone either way.
      }
    },
  };
}

/** JSON store over a raw area (`platform.storage`, `platform.authStorage`). */
export interface KeyValueStore {
  get<T = unknown>(key: string): T | null;
  set(key: string, value: unknown): void;
  remove(key: string): void;
  getRaw(key: string): string | null;
  setRaw(key: string, text: string): void;
  scoped(namespace: string): KeyValueStore;
}

const ROOT_PREFIX = 'tarvona.';

function toJson(value: unknown): string | undefined {
  try {
    return JSON.stringify(value);
  } catch {
    return undefined;
  }
}

function createStore(raw: RawArea, prefix: string, scopedPrefix: string): KeyValueStore {
  const full = (key: string) => prefix + key;
  return {
    get<T>(key: string): T | null {
      const text = raw.read(full(key));
      if (text === null) return null;
      try {
        return (JSON.parse(text) as T | null) ?? null;
      } catch {
        return null;
      }
    },
    set(key, value) {
      const text = toJson(value);
      if (text === undefined) raw.remove(full(key));
      else raw.write(full(key), text);
    },
    remove: (key) => raw.remove(full(key)),
    getRaw: (key) => raw.read(full(key)),
    setRaw(key, text) {
      raw.write(full(key), text);
    },
    scoped(namespace) {
      if (namespace.trim() === '') throw new Error('platform.storage.scoped: ad alanı boş olamaz.');
      const next = `${scopedPrefix}${namespace}.`;
      return createStore(raw, next, next);
    },
  };
}

/** The unscoped store: keys are used as given; `scoped(ns)` prefixes "tarvona.<ns>.". */
export function createKeyValueStore(raw: RawArea): KeyValueStore {
  return createStore(raw, '', ROOT_PREFIX);
}

export const localArea = createRawArea('localStorage');
export const sessionArea = createRawArea('sessionStorage');
