import { useEffect } from 'react';
import { runtimeConfig } from '@/config/env';
import { appearanceStore } from '@/config/stores';
import { placeSteps } from './tour-steps';

const START_DELAY_MS = 1200;

/**
 * The first-run tour, 1 200 ms after the chrome mounted, over the targets visible then. Ending it in any way
 * marks it seen; the chrome going away (sign-out, say) tears it down and leaves the mark alone.
 */
export function useTour(): void {
  useEffect(() => {
    if (!runtimeConfig().flags.tour || appearanceStore().get().tourSeen) return;
    let live = true;
    let destroy: (() => void) | null = null;
    const timer = setTimeout(() => {
      const steps = placeSteps(document);
      if (steps.length === 0) return;
      import('./highlighter')
        .then(({ runTour }) => {
          if (!live) return;
          destroy = runTour(steps, () => appearanceStore().set({ tourSeen: true })).destroy;
        })
        .catch((error: unknown) => console.warn('Tanıtım turu başlatılamadı:', error));
    }, START_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
      destroy?.();
    };
  }, []);
}
