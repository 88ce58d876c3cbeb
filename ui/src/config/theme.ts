import type { KeyValueStore } from '@/platform/storage';

export const THEME_KEY = 'tarvona.theme';
export type ThemeChoice = 'light' | 'dark' | 'system';
export type ActiveTheme = 'light' | 'dark';

const CHOICES: readonly ThemeChoice[] = ['light', 'dark', 'system'];
const DARK_QUERY = '(prefers-color-scheme: dark)';

export interface ThemeStore {
  choice(): ThemeChoice;
  active(): ActiveTheme;
  set(choice: ThemeChoice): void;
  subscribe(listener: () => void): () => void;
}

/**
 * The theme as a `dark`/`light` class on the root element; `system` follows the operating system live. Mirrors
 * what /boot.js paints before the first frame, so the two never disagree.
 */
export function createThemeStore(storage: KeyValueStore, win: Window = window): ThemeStore {
  const stored = storage.getRaw(THEME_KEY);
  let choice: ThemeChoice = CHOICES.includes(stored as ThemeChoice) ? (stored as ThemeChoice) : 'system';
  const media = typeof win.matchMedia === 'function' ? win.matchMedia(DARK_QUERY) : null;
  const listeners = new Set<() => void>();

  const active = (): ActiveTheme => (choice === 'dark' || (choice === 'system' && media?.matches) ? 'dark' : 'light');
  const apply = () => {
    const doc = win.document;
    const root = doc.documentElement;
    const theme = active();
    // Switch without animating: no transition may run while the colours change.
    const still = doc.createElement('style');
    still.textContent = '*, *::before, *::after { transition: none !important; }';
    doc.head.appendChild(still);
    root.classList.toggle('dark', theme === 'dark');
    root.classList.toggle('light', theme === 'light');
    void win.getComputedStyle(root).color;
    setTimeout(() => still.remove(), 0);
    for (const listener of [...listeners]) listener();
  };

  media?.addEventListener('change', () => {
    if (choice === 'system') apply();
  });
  apply();

  return {
    choice: () => choice,
    active,
    set(next) {
      if (next === choice) return;
      choice = next;
      storage.setRaw(THEME_KEY, next);
      apply();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
