/**
 * The navigation progress bar's state. A navigation shows the bar only when its page has not rendered within
 * 120 ms; pages report themselves rendered, possibly before the navigation itself is seen.
 */
export type ProgressPhase = 'idle' | 'running' | 'done';

const DELAY_MS = 120;
const FINISH_MS = 250;

interface Timers {
  set(run: () => void, ms: number): unknown;
  clear(timer: unknown): void;
}

const realTimers: Timers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (timer) => clearTimeout(timer as ReturnType<typeof setTimeout>),
};

export function createNavigationProgress(timers: Timers = realTimers) {
  let phase: ProgressPhase = 'idle';
  let pendingKey: string | null = null;
  let renderedKey: string | null = null;
  let timer: unknown;
  const listeners = new Set<() => void>();
  const set = (next: ProgressPhase) => {
    if (next === phase) return;
    phase = next;
    for (const listener of [...listeners]) listener();
  };

  const finish = () => {
    pendingKey = null;
    timers.clear(timer);
    if (phase !== 'running') return;
    set('done');
    timer = timers.set(() => set('idle'), FINISH_MS);
  };

  return {
    phase: () => phase,
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    navigated(key: string) {
      timers.clear(timer);
      if (phase === 'done') set('idle');
      if (renderedKey === key) {
        finish();
        return;
      }
      pendingKey = key;
      timer = timers.set(() => {
        if (pendingKey === key) set('running');
      }, DELAY_MS);
    },
    rendered(key: string) {
      renderedKey = key;
      if (pendingKey === key) finish();
    },
  };
}

export const navigationProgress = createNavigationProgress();
