// The solver the builder drives: `step` in slices, `cancel`, `result`.
import type { TimetableDirectory, TimetableModel } from '../types';
import { EngineRun, loadedSolverEngine, SolverEngineError, type EngineModule } from './engine';
import { solverInstanceStages, type SolverInstance } from './instance';
import { decodeSolverResult } from './result';
import type { SolverOptions, SolverPhase, SolverProgress, SolverResult } from './types';

const PHASES: readonly SolverPhase[] = ['construct', 'repair', 'improve', 'done'];

export interface TimetableSolver {
  /**
   * Runs up to `budget` elementary steps (unbounded when omitted) and returns the progress. With a `deadline`
   * (a `performance.now()` time) the slice also stops soon after that time.
   */
  step(budget?: number, deadline?: number): SolverProgress;
  /** Asks the run to stop; the next step finishes it, keeping every placement. */
  cancel(): void;
  /** The result; an unfinished run is cancelled and finished first. */
  result(): SolverResult;
}

const now = () => performance.now();

/** Sizes chunks of steps from the measured time per step, so that a chunk takes about a millisecond. */
class ChunkSizer {
  private msPerStep = 0.05;
  size(remainingMs: number): number {
    return Math.max(1, Math.min(1 << 16, Math.floor(Math.min(1, remainingMs) / this.msPerStep)));
  }
  measured(steps: number, elapsedMs: number): void {
    this.msPerStep = Math.max(1e-5, 0.5 * this.msPerStep + (0.5 * elapsedMs) / steps);
  }
}

function toProgress(p: Float64Array): SolverProgress {
  return { phase: PHASES[p[0]!] ?? 'done', steps: p[1]!, placed: p[2]!, total: p[3]!, softCost: p[4]!, done: p[5] === 1 };
}

/**
 * Needs the engine loaded (`loadSolverEngine`) unless one is given. Turning the model into the engine's instance
 * happens in the first steps (each of its stages counts as one step, and a slice with a deadline takes at most
 * one), so no slice carries all of it.
 */
export function createSolver(
  model: TimetableModel,
  directory: TimetableDirectory,
  options: SolverOptions = {},
  engine: EngineModule | null = loadedSolverEngine(),
): TimetableSolver {
  if (!engine) throw new SolverEngineError('Ders programı çözücüsü henüz yüklenmedi.');
  const stages = solverInstanceStages(model, directory, options);
  const sizer = new ChunkSizer();
  let instance: SolverInstance | null = null;
  let run: EngineRun | null = null;
  let last: SolverProgress = { phase: 'construct', steps: 0, placed: 0, total: 0, softCost: 0, done: false };
  let result: SolverResult | null = null;
  let cancelled = false;

  /** One stage of getting ready; false while more remain. */
  const prepare = (): boolean => {
    if (!instance) {
      const next = stages.next();
      if (next.done) instance = next.value;
      return false;
    }
    if (!run) {
      run = new EngineRun(engine, instance.ints, instance.floats);
      if (cancelled) run.cancel();
      else last = toProgress(run.step(0));
      return false;
    }
    return true;
  };
  const ready = (): EngineRun => {
    while (!prepare());
    return run!;
  };

  return {
    step(budget, deadline) {
      if (result) return last;
      let left = budget === undefined || !Number.isFinite(budget) ? -1 : Math.max(0, Math.floor(budget));
      if (cancelled) {
        last = toProgress(ready().step(-1));
        return last;
      }
      // a slice with a deadline takes at most one stage of preparation, as stages are not split further
      while (left !== 0 && !prepare()) {
        if (left > 0) left--;
        if (deadline !== undefined) return last;
      }
      if (left === 0 || (deadline !== undefined && now() >= deadline)) return last;
      if (deadline === undefined) {
        last = toProgress(run!.step(left));
        return last;
      }
      do {
        const wanted = sizer.size(deadline - now());
        const chunk = left < 0 ? wanted : Math.min(left, wanted);
        const started = now();
        last = toProgress(run!.step(chunk));
        sizer.measured(chunk, now() - started);
        if (left >= 0) left -= chunk;
      } while (!last.done && left !== 0 && now() < deadline);
      return last;
    },
    cancel() {
      cancelled = true;
      run?.cancel();
    },
    result() {
      if (!result) {
        const out = ready().finish();
        result = decodeSolverResult(instance!, out.ints, out.floats);
        last = { ...last, phase: 'done', done: true };
      }
      return result;
    },
  };
}
