import { sessionArea, type RawArea } from './storage';

export const RELOAD_KEY = 'tarvona.preload-reloaded';
export const RELOAD_WINDOW_MS = 300_000;

export interface ReloadDeps {
  area: RawArea;
  now: () => number;
  reload: () => void;
}

const defaultDeps: ReloadDeps = {
  area: sessionArea,
  now: () => Date.now(),
  reload: () => window.location.reload(),
};

/**
 * Reloads the page at most once per five minutes per tab, so a stale bundle heals itself without a reload loop.
 * Returns whether a reload was started.
 */
export function guardedReload(reason: string, deps: ReloadDeps = defaultDeps): boolean {
  const now = deps.now();
  const storedText = deps.area.read(RELOAD_KEY);
  if (storedText !== null) {
    const stored = Number(storedText);
    const last = Number.isFinite(stored) && stored > 0 && stored <= now ? stored : now;
    if (now - last < RELOAD_WINDOW_MS) {
      if (String(last) !== storedText) deps.area.write(RELOAD_KEY, String(last));
      console.warn(`Uygulama az önce yenilendi (${reason}); yeniden yenilenmiyor.`);
      return false;
    }
  }
  const mark = String(now);
  // A mark kept only in memory would not survive the reload and could loop: reload only when it was stored.
  if (!deps.area.write(RELOAD_KEY, mark) || deps.area.read(RELOAD_KEY) !== mark) return false;
  deps.reload();
  return true;
}
