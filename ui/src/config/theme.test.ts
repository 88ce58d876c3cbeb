// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { createKeyValueStore, createRawArea } from '@/platform/storage';
import { createThemeStore, THEME_KEY } from './theme';

/** A window whose colour-scheme preference the test can flip. */
function withSystemPreference(prefersDark: boolean) {
  const listeners = new Set<() => void>();
  const media = {
    matches: prefersDark,
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
  };
  const win = Object.assign(Object.create(window), { matchMedia: () => media, document }) as Window;
  const flip = (dark: boolean) => {
    media.matches = dark;
    for (const listener of listeners) listener();
  };
  return { win, flip };
}

const storage = () => createKeyValueStore(createRawArea('localStorage'));
const rootClasses = () => [...document.documentElement.classList].sort();

beforeEach(() => {
  localStorage.clear();
  document.documentElement.className = '';
});

describe('theme', () => {
  it('follows the operating system live while the choice is "system"', () => {
    const { win, flip } = withSystemPreference(false);
    const theme = createThemeStore(storage(), win);
    expect(theme.choice()).toBe('system');
    expect(rootClasses()).toEqual(['light']);
    flip(true);
    expect(rootClasses()).toEqual(['dark']);
    theme.set('light');
    flip(true);
    expect(rootClasses()).toEqual(['light']);
    expect(localStorage.getItem(THEME_KEY)).toBe('light');
  });

  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
    ['sepia', 'light'],
  ])('starts from a stored "%s" as %s', (stored, active) => {
    localStorage.setItem(THEME_KEY, stored);
    expect(createThemeStore(storage(), withSystemPreference(false).win).active()).toBe(active);
  });
});
