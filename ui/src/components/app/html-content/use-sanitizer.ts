import { useEffect, useSyncExternalStore } from 'react';
import { loadedSanitizer, loadSanitizer, subscribeSanitizer, type Sanitizer } from './sanitizer';

/** The page's sanitiser for rendering: undefined until it has loaded (the first caller starts the load). */
export function useSanitizer(): { value: Sanitizer } | undefined {
  const state = useSyncExternalStore(subscribeSanitizer, loadedSanitizer, () => undefined);
  useEffect(() => {
    if (!state) void loadSanitizer();
  }, [state]);
  return state;
}
