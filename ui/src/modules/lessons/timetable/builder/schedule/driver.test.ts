import { describe, expect, it } from 'vitest';
import type { TimetableSolver } from '../../solver/create-solver';
import type { SolverProgress, SolverResult } from '../../solver/types';
import { driveSolver, SLICE_BUDGET, SLICE_MS, type DriverClock } from './driver';

/** A solver that needs `slices` deadline slices, recording each call. */
function fakeSolver(slices: number) {
  const calls: { budget?: number; deadline?: number }[] = [];
  let left = slices;
  let cancelled = false;
  const result = { stats: { cancelled: false } } as unknown as SolverResult;
  const progress = (done: boolean): SolverProgress => ({ phase: done ? 'done' : 'construct', steps: calls.length, placed: slices - left, total: slices, softCost: 0, done });
  const solver: TimetableSolver & { calls: typeof calls; cancelled: () => boolean } = {
    calls,
    cancelled: () => cancelled,
    step(budget, deadline) {
      calls.push({ budget, deadline });
      if (deadline === undefined) return progress(false);
      if (cancelled) left = 0;
      else left -= 1;
      return progress(left <= 0);
    },
    cancel() {
      cancelled = true;
    },
    result: () => result,
  };
  return solver;
}

function fakeClock() {
  let t = 1000;
  const clock: DriverClock & { pauses: number } = {
    pauses: 0,
    now: () => t,
    pause: async () => {
      clock.pauses += 1;
      t += 5;
    },
  };
  return clock;
}

describe('driveSolver', () => {
  it('takes one step first, then slices with a deadline a frame ahead, reporting progress after each', async () => {
    const solver = fakeSolver(3);
    const clock = fakeClock();
    const seen: number[] = [];
    const result = await driveSolver(solver, { clock, alive: () => true, onProgress: (p) => seen.push(p.placed) });
    expect(result).not.toBeNull();
    expect(solver.calls[0]).toEqual({ budget: 1, deadline: undefined });
    expect(solver.calls.slice(1)).toEqual([1005, 1010, 1015].map((t) => ({ budget: SLICE_BUDGET, deadline: t + SLICE_MS })));
    expect(seen).toEqual([0, 1, 2, 3]);
    expect(clock.pauses).toBe(3);
  });

  it('finishes on the slice after a cancel, keeping the result', async () => {
    const solver = fakeSolver(100);
    const clock = fakeClock();
    const result = await driveSolver(solver, {
      clock,
      alive: () => true,
      onProgress: (p) => p.steps === 3 && solver.cancel(),
    });
    expect(result).not.toBeNull();
    expect(solver.calls).toHaveLength(4);
  });

  it('cancels and returns nothing when the screen closes between slices', async () => {
    const solver = fakeSolver(100);
    let open = true;
    const result = await driveSolver(solver, { clock: fakeClock(), alive: () => open, onProgress: (p) => p.steps === 2 && (open = false) });
    expect(result).toBeNull();
    expect(solver.cancelled()).toBe(true);
    expect(solver.calls).toHaveLength(2);
  });
});
