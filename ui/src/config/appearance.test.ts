// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createKeyValueStore, createRawArea } from '@/platform/storage';
import { APPEARANCE_KEY, createAppearanceStore, effectiveWidth, LEGACY_STATE_KEY, takeLayoutFromAddress } from './appearance';

const storage = () => createKeyValueStore(createRawArea('localStorage'));

beforeEach(() => {
  localStorage.clear();
  history.replaceState(null, '', '/');
});

describe('appearance store', () => {
  it('repairs a broken field alone and keeps the others', () => {
    localStorage.setItem(
      APPEARANCE_KEY,
      JSON.stringify({ v: 1, layout: 'demo3', container: 'wide', tourSeen: true, options: { 'demo1.sidebarCollapse': true, bad: [] } }),
    );
    const store = createAppearanceStore(storage());
    expect(store.get()).toEqual({
      v: 1,
      layout: 'demo3',
      container: 'auto',
      tourSeen: true,
      options: { 'demo1.sidebarCollapse': true },
    });
    expect(effectiveWidth(store.get())).toBe('fluid');
  });

  it.each([
    ['another version', JSON.stringify({ v: 2, layout: 'demo1' })],
    ['garbage', '{oops'],
  ])('replaces %s by the defaults', (_, text) => {
    localStorage.setItem(APPEARANCE_KEY, text);
    expect(createAppearanceStore(storage()).get()).toEqual({ v: 1, layout: 'demo4', container: 'auto', tourSeen: false, options: {} });
  });

  it('takes the seen tour from the previous panel and stores the defaults at once', () => {
    localStorage.setItem(LEGACY_STATE_KEY, JSON.stringify({ isJoyride: 'false', auth: '{}' }));
    const store = createAppearanceStore(storage());
    expect(store.get().tourSeen).toBe(true);
    expect(JSON.parse(localStorage.getItem(APPEARANCE_KEY)!)).toMatchObject({ tourSeen: true, layout: 'demo4' });
  });

  it('writes only changes, notifies, and resets keeping the tour mark', () => {
    const store = createAppearanceStore(storage());
    const listener = vi.fn();
    store.subscribe(listener);
    store.set({ tourSeen: true, layout: 'demo1' });
    store.set({ layout: 'demo1' });
    expect(listener).toHaveBeenCalledTimes(1);
    expect(JSON.parse(localStorage.getItem(APPEARANCE_KEY)!)).toMatchObject({ layout: 'demo1', tourSeen: true });
    store.reset();
    expect(store.get()).toMatchObject({ layout: 'demo4', tourSeen: true });
    expect(listener).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['/#/dashboard?layout=demo1', '/#/dashboard', 'demo1'],
    ['/#/dashboard?x=1&layout=nope', '/#/dashboard?x=1', 'demo4'],
    ['/finance?layout=demo6&page=2', '/finance?page=2', 'demo6'],
  ])('takes the layout from %s', (address, after, layout) => {
    history.replaceState(null, '', address);
    const store = createAppearanceStore(storage());
    takeLayoutFromAddress(store);
    expect(location.pathname + location.search + location.hash).toBe(after);
    expect(store.get().layout).toBe(layout);
  });
});
