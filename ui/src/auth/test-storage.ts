import { createKeyValueStore, createRawArea, type KeyValueStore } from '@/platform/storage';

/** A real key-value store over an in-memory storage area, for tests; `texts` shows what was written. */
export function createMemoryStore(initial: Record<string, string> = {}): KeyValueStore & { texts: Map<string, string> } {
  const texts = new Map(Object.entries(initial));
  const area = {
    getItem: (key: string) => texts.get(key) ?? null,
    setItem: (key: string, value: string) => void texts.set(key, value),
    removeItem: (key: string) => void texts.delete(key),
  } as unknown as Storage;
  return Object.assign(createKeyValueStore(createRawArea('localStorage', () => area)), { texts });
}
