import { platform } from '@/platform/platform';
import { createAppearanceStore, type AppearanceStore } from './appearance';
import { createThemeStore, type ThemeStore } from './theme';

let appearance: AppearanceStore | null = null;
let theme: ThemeStore | null = null;

/** The page's appearance record, read (and repaired) on first use. */
export const appearanceStore = (): AppearanceStore => (appearance ??= createAppearanceStore(platform.storage));

/** The page's theme; creating it puts the theme class on the root element. */
export const themeStore = (): ThemeStore => (theme ??= createThemeStore(platform.storage));
