import { afterEach, describe, expect, it, vi } from 'vitest';
import { createKeyValueStore, createRawArea } from './storage';

/** A Storage whose writes can be made to fail, as a full or disabled browser store does. */
function fakeStorage() {
  const items = new Map<string, string>();
  const state = { failWrites: false };
  const storage = {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => {
      if (state.failWrites) throw new DOMException('quota', 'QuotaExceededError');
      items.set(key, value);
    },
    removeItem: (key: string) => void items.delete(key),
  } as unknown as Storage;
  return { storage, items, state };
}

afterEach(() => vi.restoreAllMocks());

describe('storage', () => {
  it('keeps a value it could not write in memory, with one warning per failed write', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { storage, items, state } = fakeStorage();
    const area = createRawArea('localStorage', () => storage);
    state.failWrites = true;
    expect(area.write('k', 'memory')).toBe(false);
    expect(area.read('k')).toBe('memory');
    expect(items.has('k')).toBe(false);
    expect(warn).toHaveBeenCalledWith(
      'Tarayıcı deposuna yazılamadı (localStorage); değer yalnızca bu sayfa için bellekte tutuluyor.',
    );

    state.failWrites = false;
    expect(area.write('k', 'stored')).toBe(true);
    items.set('k', 'changed elsewhere');
    expect(area.read('k')).toBe('changed elsewhere');

    state.failWrites = true;
    area.write('k', 'memory again');
    area.remove('k');
    expect(area.read('k')).toBeNull();
    expect(items.has('k')).toBe(false);
  });

  it('works without any browser storage and survives read errors', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const missing = createRawArea('sessionStorage', () => null);
    missing.write('k', 'v');
    expect(missing.read('k')).toBe('v');
    const broken = createRawArea('localStorage', () => {
      throw new Error('denied');
    });
    expect(broken.read('x')).toBeNull();
  });

  it('stores JSON, removes what JSON cannot represent and reads garbage as null', () => {
    const { storage, items } = fakeStorage();
    const store = createKeyValueStore(createRawArea('localStorage', () => storage));
    store.set('a', { n: 1 });
    expect(store.get('a')).toEqual({ n: 1 });
    store.set('a', undefined);
    expect(items.has('a')).toBe(false);
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    store.set('b', 1);
    store.set('b', cyclic);
    expect(items.has('b')).toBe(false);
    items.set('c', '{not json');
    items.set('d', 'null');
    expect(store.get('c')).toBeNull();
    expect(store.get('d')).toBeNull();
    store.setRaw('e', 'dark');
    expect(store.getRaw('e')).toBe('dark');
  });

  it('prefixes scoped keys and refuses an empty namespace', () => {
    const { storage, items } = fakeStorage();
    const store = createKeyValueStore(createRawArea('localStorage', () => storage));
    store.scoped('import').scoped('v1').set('last', true);
    expect(items.get('tarvona.import.v1.last')).toBe('true');
    expect(() => store.scoped('')).toThrow('platform.storage.scoped: ad alanı boş olamaz.');
  });
});
