// Drives a solver in slices on the main thread: each slice stops at a deadline about a frame long, then the
// event loop runs (input, painting, "Durdur") before the next one.
import type { TimetableSolver } from '../../solver/create-solver';
import type { SolverProgress, SolverResult } from '../../solver/types';

export const SLICE_MS = 16;
export const SLICE_BUDGET = 2000;

export interface DriverClock {
  now(): number;
  /** Lets the event loop run once. */
  pause(): Promise<void>;
}

/** A pause that is a macrotask without the clamping nested timers get. */
function macrotask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

export const realClock: DriverClock = { now: () => performance.now(), pause: macrotask };

export interface DriveOptions {
  readonly clock?: DriverClock;
  /** False once the screen is gone: the run is cancelled and nothing is returned. */
  readonly alive: () => boolean;
  readonly onProgress: (progress: SolverProgress) => void;
}

/** Runs the solver to its end (a cancel ends it early, keeping what was placed); null when the screen closed. */
export async function driveSolver(solver: TimetableSolver, { clock = realClock, alive, onProgress }: DriveOptions): Promise<SolverResult | null> {
  let progress = solver.step(1);
  onProgress(progress);
  while (!progress.done) {
    await clock.pause();
    if (!alive()) {
      solver.cancel();
      return null;
    }
    progress = solver.step(SLICE_BUDGET, clock.now() + SLICE_MS);
    onProgress(progress);
  }
  return solver.result();
}
