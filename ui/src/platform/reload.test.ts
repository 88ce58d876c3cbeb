import { afterEach, describe, expect, it, vi } from 'vitest';
import { guardedReload, RELOAD_KEY, type ReloadDeps } from './reload';
import type { RawArea } from './storage';

function setup(start: number, initial?: string, writable = true) {
  const items = new Map<string, string>(initial === undefined ? [] : [[RELOAD_KEY, initial]]);
  const area: RawArea = {
    read: (key) => items.get(key) ?? null,
    write: (key, text) => {
      if (writable) items.set(key, text);
      return writable;
    },
    remove: (key) => void items.delete(key),
  };
  const clock = { now: start };
  const deps: ReloadDeps = { area, now: () => clock.now, reload: vi.fn() };
  return { deps, items, clock };
}

afterEach(() => vi.restoreAllMocks());

describe('guarded reload', () => {
  it('reloads once per five minutes', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { deps, clock } = setup(1_000_000);
    expect(guardedReload('modül', deps)).toBe(true);
    clock.now += 60_000;
    expect(guardedReload('modül', deps)).toBe(false);
    expect(warn).toHaveBeenCalledWith('Uygulama az önce yenilendi (modül); yeniden yenilenmiyor.');
    clock.now += 5 * 60_000;
    expect(guardedReload('modül', deps)).toBe(true);
    expect(deps.reload).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['a time in the future', String(9_000_000)],
    ['a value that is not a positive number', 'abc'],
    ['zero', '0'],
  ])('treats %s as now: no reload, the time rewritten', (_, stored) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { deps, items } = setup(1_000_000, stored);
    expect(guardedReload('x', deps)).toBe(false);
    expect(items.get(RELOAD_KEY)).toBe('1000000');
    expect(deps.reload).not.toHaveBeenCalled();
  });

  it('does not reload when the mark cannot be stored', () => {
    const { deps } = setup(1_000_000, undefined, false);
    expect(guardedReload('x', deps)).toBe(false);
    expect(deps.reload).not.toHaveBeenCalled();
  });
});
