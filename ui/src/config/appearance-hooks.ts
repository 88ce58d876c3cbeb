import { useSyncExternalStore } from 'react';
import { effectiveWidth, type AppearanceRecord } from './appearance';
import { appearanceStore, themeStore } from './stores';
import type { ActiveTheme, ThemeChoice } from './theme';

export function useAppearance(): AppearanceRecord {
  const store = appearanceStore();
  return useSyncExternalStore(store.subscribe, store.get);
}

export const useContentWidth = () => effectiveWidth(useAppearance());

export function useTheme(): { choice: ThemeChoice; active: ActiveTheme; set: (choice: ThemeChoice) => void } {
  const store = themeStore();
  const choice = useSyncExternalStore(store.subscribe, store.choice);
  const active = useSyncExternalStore(store.subscribe, store.active);
  return { choice, active, set: store.set };
}
