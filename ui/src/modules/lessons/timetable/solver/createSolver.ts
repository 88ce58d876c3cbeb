// The solver the builder drives: `step` in slices, `cancel`, `result`.
import type { TimetableDirectory, TimetableModel } from '../types';
import { EngineRun, loadedSolverEngine, SolverEngineError, type EngineModule } from './engine';
import { buildSolverInstance } from './instance';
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

/** Chunks grow while they stay well under a millisecond, so a deadline is checked often but cheaply. */
class ChunkSizer {
  size = 16;
  next(elapsedMs: number): void {
    if (elapsedMs < 0.5 && this.size < 1 << 16) this.size *= 2;
    else if (elapsedMs > 2 && this.size > 1) this.size = Math.max(1, Math.floor(this.size / 2));
  }
}

function toProgress(p: Float64Array): SolverProgress {
  return { phase: PHASES[p[0]!] ?? 'done', steps: p[1]!, placed: p[2]!, total: p[3]!, softCost: p[4]!, done: p[5] === 1 };
}

/** Needs the engine loaded (`loadSolverEngine`) unless one is given. */
export function createSolver(
  model: TimetableModel,
  directory: TimetableDirectory,
  options: SolverOptions = {},
  engine: EngineModule | null = loadedSolverEngine(),
): TimetableSolver {
  if (!engine) throw new SolverEngineError('Ders programı çözücüsü henüz yüklenmedi.');
  const instance = buildSolverInstance(model, directory, options);
  const run = new EngineRun(engine, instance.ints, instance.floats);
  const sizer = new ChunkSizer();
  let last: SolverProgress = toProgress(run.step(0));
  let result: SolverResult | null = null;
  let cancelled = false;

  return {
    step(budget, deadline) {
      if (result) return last;
      const total = budget === undefined || !Number.isFinite(budget) ? -1 : Math.max(0, Math.floor(budget));
      if (deadline === undefined || cancelled) {
        last = toProgress(run.step(total));
        return last;
      }
      let left = total;
      do {
        const chunk = left < 0 ? sizer.size : Math.min(left, sizer.size);
        const started = now();
        last = toProgress(run.step(chunk));
        sizer.next(now() - started);
        if (left >= 0) left -= chunk;
      } while (!last.done && left !== 0 && now() < deadline);
      return last;
    },
    cancel() {
      cancelled = true;
      if (!result) run.cancel();
    },
    result() {
      if (!result) {
        const out = run.finish();
        result = decodeSolverResult(instance, out.ints, out.floats);
        last = { ...last, phase: 'done', done: true };
      }
      return result;
    },
  };
}
