// The schedule step on the generated XL-tight school, each figure against a baseline of the same run: generation
// driven in frame slices (as the builder drives it) against the bare loop on the same engine, with the longest
// slice and the time from "Durdur" to the result; drag targets of a cell against a frame's budget; the overview of
// every branch against one empty week.
// Run: ui/src/modules/lessons/timetable/bench.sh (needs python3 for the generator and engine/build.sh first).
import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { bench, describe } from 'vitest';
import { filled, instance } from '../../bench-school';
import { cellDragTargets } from '../../placement';
import { createSolver, type TimetableSolver } from '../../solver/create-solver';
import { engineBuilt, engineMissingNote, testEngine } from '../../solver/test-engine';
import { loadTimetable } from '../../storage';
import { scheduleCheck } from '../../schedule-check';
import { boardShape } from '../print-data';
import type { Builder } from '../use-builder';
import type { Directory } from '../use-directory';
import { WeekTable } from '../week-table';
import { driveSolver, realClock, SLICE_BUDGET } from './driver';
import { Overview } from './week-views';

const FRAME_MS = 1000 / 60;
const { text, directory } = instance('XL');
const model = loadTimetable(JSON.parse(text)).model;
const now = () => performance.now();

/** Times every step call of a solver. */
function timed(solver: TimetableSolver, slices: number[]): TimetableSolver {
  return {
    step: (budget, deadline) => {
      const start = now();
      const p = solver.step(budget, deadline);
      slices.push(now() - start);
      return p;
    },
    cancel: () => solver.cancel(),
    result: () => solver.result(),
  };
}

if (!engineBuilt) {
  console.log(engineMissingNote);
} else {
  const engine = await testEngine();
  const bareStart = now();
  const bare = createSolver(model, directory, { seed: 1 }, engine);
  while (!bare.step(SLICE_BUDGET).done);
  const bareResult = bare.result();
  const bareMs = now() - bareStart;

  const slices: number[] = [];
  const drivenStart = now();
  const driven = await driveSolver(timed(createSolver(model, directory, { seed: 1 }, engine), slices), { clock: realClock, alive: () => true, onProgress: () => undefined });
  const drivenMs = now() - drivenStart;

  let stopAt = 0;
  const stopped = createSolver(model, directory, { seed: 1 }, engine);
  let sliceCount = 0;
  const stoppedResult = await driveSolver(stopped, {
    alive: () => true,
    onProgress: () => {
      if (++sliceCount === 60) {
        stopAt = now();
        stopped.cancel();
      }
    },
  });
  const stopMs = now() - stopAt;
  console.log(
    [
      `XL-tight: ${model.sections.length} branches, ${bareResult.stats.totalHours} hours`,
      `bare loop (baseline): ${bareMs.toFixed(0)} ms, ${bareResult.stats.unplacedHours} unplaced`,
      `driven in slices: ${drivenMs.toFixed(0)} ms (×${(drivenMs / bareMs).toFixed(2)} of the bare loop), ${driven!.stats.unplacedHours} unplaced, ${slices.length} slices`,
      `longest slice: ${Math.max(...slices).toFixed(1)} ms (×${(Math.max(...slices) / FRAME_MS).toFixed(2)} of a 60 Hz frame); median ${[...slices].sort((a, b) => a - b)[slices.length >> 1]!.toFixed(1)} ms`,
      `"Durdur" after 60 slices to the result: ${stopMs.toFixed(1)} ms (×${(stopMs / FRAME_MS).toFixed(2)} of a frame), cancelled ${stoppedResult!.stats.cancelled}`,
    ].join('\n'),
  );
}

const week = filled(model);
const busy = week.sections[0]!;
describe('XL-tight: a drag starts', () => {
  bench('one frame at 60 Hz, idle (baseline)', () => {
    const end = now() + FRAME_MS;
    while (now() < end);
  });
  bench(`targets of one cell (7 × ${busy.grid[0]!.length} slots)`, () => void cellDragTargets(week, directory, { sectionKey: busy.key, day: 0, period: 0 }));
});

const entries = week.sections.map((s) => ({ key: s.key, name: s.key, classId: '', branchId: '', className: '', inModel: true, known: true }));
const screen = { builder: {} as Builder, model: week, directory: { entries, directory, checks: { plan: [], schedule: scheduleCheck(week, directory) } } as unknown as Directory };
describe(`XL-tight: the overview of ${week.sections.length} branches`, () => {
  bench('one empty week (baseline)', () => void renderToStaticMarkup(createElement(WeekTable, { model: week, shape: boardShape(week, []), cell: () => null })));
  bench('the overview', () => void renderToStaticMarkup(createElement(Overview, screen)));
});
