import { useEffect } from 'react';
import { panelsStore } from '../chrome-store';

const inRichText = (target: EventTarget | null) => target instanceof HTMLElement && target.isContentEditable;

/** Ctrl+K / Cmd+K opens and closes the global search, except while typing in rich text. */
export function useSearchShortcut(): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== 'k' || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
      if (inRichText(event.target)) return;
      event.preventDefault();
      panelsStore.set({ search: !panelsStore.get().search });
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
