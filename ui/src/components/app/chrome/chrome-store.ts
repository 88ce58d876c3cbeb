import { useSyncExternalStore } from 'react';
import type { Crumb } from './page-header/page-title';

type Listener = () => void;

function createStore<T extends object>(initial: T) {
  let state = initial;
  const listeners = new Set<Listener>();
  return {
    get: () => state,
    set(partial: Partial<T>) {
      const next = { ...state, ...partial };
      if ((Object.keys(partial) as (keyof T)[]).every((key) => Object.is(next[key], state[key]))) return;
      state = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener: Listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}

export interface PageHeading {
  title: string;
  crumbs: readonly Crumb[];
}

/** What the page header resolved; layouts with their own header bar show it there. */
export const headingStore = createStore<PageHeading>({ title: '', crumbs: [] });

export interface ChromePanels {
  search: boolean;
  appearance: boolean;
}

/** Which of the chrome's overlays are open; any part of the chrome may open them. */
export const panelsStore = createStore<ChromePanels>({ search: false, appearance: false });

export const usePageHeading = (): PageHeading => useSyncExternalStore(headingStore.subscribe, headingStore.get);
export const usePanels = (): ChromePanels => useSyncExternalStore(panelsStore.subscribe, panelsStore.get);

export const openSearch = () => panelsStore.set({ search: true });
export const openAppearancePanel = () => panelsStore.set({ appearance: true });
