// Timetable solver benchmark: seeded instances (S, M, L, XL × loose, tight, infeasible) through the panel's
// model and instance builder, solved natively, in WebAssembly (as the builder drives it, 16 ms slices) and, for
// the improve phase's inner loop, by a plain TypeScript port. Prints figures; asserts nothing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { loadTimetable } from '../../ui/src/modules/lessons/timetable/storage';
import { makeDirectory } from '../../ui/src/modules/lessons/timetable/text';
import { createSolver } from '../../ui/src/modules/lessons/timetable/solver/create-solver';
import type { EngineModule } from '../../ui/src/modules/lessons/timetable/solver/engine';
import { buildSolverInstance } from '../../ui/src/modules/lessons/timetable/solver/instance';
import type { SolverOptions } from '../../ui/src/modules/lessons/timetable/solver/types';
import type { TimetableDirectory, TimetableModel } from '../../ui/src/modules/lessons/timetable/types';
import { ReferenceBoard, runImprove } from './reference';

const build = process.env.ENGINE_BUILD!;
const generator = process.env.BENCH_GENERATOR!;
const arg = (name: string, fallback: string) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1]! : fallback;
};
const range = (text: string) =>
  text.split(',').flatMap((part) => {
    const [a, b] = part.split('-').map(Number);
    return b === undefined ? [a!] : Array.from({ length: b - a! + 1 }, (_, i) => a! + i);
  });
const sizes = arg('sizes', 'S,M,L,XL').split(',');
const variants = arg('variants', 'loose,tight,infeasible').split(',');
const seeds = range(arg('seeds', '1-10'));
const refSteps = Number(arg('ref-steps', '100000'));
// more improve steps than the default budget, to see what a longer search buys
// another engine build (its native/ and wasm/ folders) to run beside this one: `--baseline DIR`
const baseline = process.argv.includes('--baseline') ? arg('baseline', '') : undefined;
const improveSteps = process.argv.includes('--improve-steps') ? Number(arg('improve-steps', '0')) : undefined;

// FET's figures from the bench README (seeds 1–3): no-gaps seconds; best column seconds / score, and that score range.
const FET: Record<string, { text: string; best: [number, number] }> = {
  'S-tight': { text: 'FET 0.01 s; 0.01–0.04 s / 158–200', best: [158, 200] },
  'M-tight': { text: 'FET 0.05–0.06 s; 1.7–5.4 s / 570–936', best: [570, 936] },
  'L-loose': { text: 'FET 0.19–0.23 s; 1.2–1.8 s / 3 262–3 910', best: [3262, 3910] },
  'L-tight': { text: 'FET 0.20–0.22 s; 23–29 s / 2 058–2 570', best: [2058, 2570] },
  'XL-loose': { text: 'FET 0.51–1.12 s; 8.9–23 s / 9 526–10 390', best: [9526, 10390] },
  'XL-tight': { text: 'FET 0.79–0.94 s; 101–205 s / 5 690–5 780', best: [5690, 5780] },
};
const fetRatio = (key: string, score: number) => {
  const f = FET[key];
  return f ? `÷FET ${(score / f.best[0]).toFixed(2)}–${(score / f.best[1]).toFixed(2)}` : '';
};
// The score's terms in result order: gaps, late, balance, splits, scatter, adjacent days, teacher gaps, consecutive.
const TERMS = ['gaps', 'late', 'bal', 'split', 'scat', 'adj', 'tgap', 'cons'];
const terms = (t: number[]) => t.map((x, i) => `${TERMS[i]} ${i === 2 ? x.toFixed(1) : x}`).join(' ');

const instances = join(build, 'bench', 'instances');
mkdirSync(instances, { recursive: true });

function documentFor(size: string, variant: string, seed: number) {
  const source = variant === 'infeasible' ? 'tight' : variant;
  const name = `${size}-${source}-${seed}`;
  if (!existsSync(join(instances, `${name}.timetable.json`))) {
    execFileSync('python3', [generator, '--size', size, '--variant', source, '--seed', String(seed), '--out', instances], { stdio: 'ignore' });
  }
  const doc = JSON.parse(readFileSync(join(instances, `${name}.timetable.json`), 'utf8'));
  const dir = JSON.parse(readFileSync(join(instances, `${name}.directory.json`), 'utf8'));
  if (variant === 'infeasible') {
    // a full week plus two hours more in every branch: some hours cannot be placed
    for (const plan of Object.values(doc.settings.plans) as { sharedId?: string; weeklyHours: number; maxPerDay: number }[][]) {
      const item = plan.find((i) => !i.sharedId)!;
      item.weeklyHours += 2;
      item.maxPerDay = Math.max(item.maxPerDay, 2);
    }
  }
  return { model: loadTimetable(doc).model, directory: makeDirectory(dir.teachers, dir.sectionNames) };
}

interface Row {
  name: string;
  H: number;
  placed: number;
  unplaced: number;
  score: number;
  terms: number[];
  nativeMs: number;
  nativeRate: number[];
  wasmMs: number;
  wasmRate: number[];
  longestSlice: number;
  setupMs: number;
  buildMs: number;
  resultMs: number;
  refRate: number;
  improveRate: number;
  costCheck: boolean;
  sameAsNative: boolean;
  base?: { nativeMs: number; wasmMs: number; longestSlice: number; score: number; terms: number[] };
  /** Slices over 20 ms: their phase and length. */
  over20: string[];
}

const rate = (steps: number, ms: number) => (ms > 0 ? (steps * 1000) / ms : 0);

// WebAssembly as the builder drives it: step(1), then slices of step(2000) with a 16 ms deadline.
function driveWasm(engine: EngineModule, model: TimetableModel, directory: TimetableDirectory, options: SolverOptions) {
  const setupStart = performance.now();
  const solver = createSolver(model, directory, options, engine);
  let p = solver.step(1);
  const setupMs = performance.now() - setupStart;
  const phaseMs: Record<string, number> = { prepare: 0, construct: 0, repair: 0, improve: 0 };
  let longest = setupMs;
  const over20: string[] = [];
  const wasmStart = performance.now();
  while (!p.done) {
    // before the engine run exists the slices build the instance
    const phase = p.total === 0 && p.steps === 0 ? 'prepare' : p.phase;
    const s0 = performance.now();
    p = solver.step(2000, s0 + 16);
    const ms = performance.now() - s0;
    longest = Math.max(longest, ms);
    if (ms > 20) over20.push(`${phase} ${ms.toFixed(1)}`);
    if (phase in phaseMs) phaseMs[phase]! += ms;
  }
  const r0 = performance.now();
  const result = solver.result();
  const resultMs = performance.now() - r0;
  const wasmMs = performance.now() - wasmStart + setupMs + resultMs;
  return { result, longest, over20, phaseMs, setupMs, resultMs, wasmMs };

}

const solveNative = (dir: string, file: string) =>
  JSON.parse(
    execFileSync(join(dir, 'native', 'tarvona-engine-cli'), ['solve', file, '--slice', '2000', '--timing'], { maxBuffer: 1 << 28 }).toString(),
  );

async function runOne(engine: EngineModule, baseEngine: EngineModule | null, size: string, variant: string, seed: number): Promise<Row> {
  const { model, directory } = documentFor(size, variant, seed);
  const name = `${size}-${variant}-${seed}`;
  const options = improveSteps ? { seed, maxImproveSteps: improveSteps } : { seed };
  const b0 = performance.now();
  const instance = buildSolverInstance(model, directory, options);
  const buildMs = performance.now() - b0;
  const file = join(instances, `${name}.instance.json`);
  writeFileSync(file, JSON.stringify({ ints: Array.from(instance.ints), floats: Array.from(instance.floats) }));
  const native = solveNative(build, file);
  const t = native.timing;

  const wasm = driveWasm(engine, model, directory, options);
  const { result, longest, over20, phaseMs, setupMs, resultMs, wasmMs } = wasm;
  const st = result.stats;

  // The TypeScript reference: the engine's final grid, its cost recomputed, then improve steps timed.
  const ref = new ReferenceBoard(instance.ints, instance.floats);
  ref.adopt(Int32Array.from(native.ints.slice(10, 10 + instance.branchKeys.length * 7 * instance.periods)));
  const costCheck = Math.abs(ref.totalCost() - native.floats[0]) < 1e-6;
  const refStart = performance.now();
  runImprove(ref, refSteps, seed);
  const refMs = performance.now() - refStart;

  // the same instance and seed must give the same run in both builds
  const sameAsNative =
    native.ints[4] === st.constructSteps && native.ints[5] === st.repairSteps && native.ints[6] === st.improveSteps &&
    Math.round(native.floats[0] * 100) / 100 === result.score.total;
  // the same instance through another engine build, right after, for time and score ratios
  let base: Row['base'];
  if (baseEngine) {
    const bn = solveNative(baseline!, file);
    const bw = driveWasm(baseEngine, model, directory, options);
    base = { nativeMs: bn.timing.wallMs, wasmMs: bw.wasmMs, longestSlice: bw.longest, score: bw.result.score.total, terms: bn.floats.slice(1, 9) };
  }
  return {
    name,
    base,
    sameAsNative,
    H: st.totalHours,
    placed: st.placedHours,
    unplaced: st.unplacedHours,
    score: result.score.total,
    terms: native.floats.slice(1, 9),
    nativeMs: t.wallMs,
    nativeRate: [0, 1, 2].map((i) => rate(t.phaseSteps[i], t.phaseMs[i])),
    wasmMs,
    wasmRate: [rate(st.constructSteps, phaseMs.construct!), rate(st.repairSteps, phaseMs.repair!), rate(st.improveSteps, phaseMs.improve!)],
    longestSlice: Math.max(longest, resultMs),
    setupMs,
    buildMs,
    resultMs,
    refRate: rate(refSteps, refMs),
    improveRate: rate(st.improveSteps, phaseMs.improve!),
    costCheck,
    over20,
  };
}

const k = (n: number) => (n >= 1e6 ? `${(n / 1e6).toFixed(2)}M` : n >= 1e3 ? `${(n / 1e3).toFixed(0)}k` : n.toFixed(0));
const rates = (r: number[]) => r.map((x) => (x ? k(x) : '-')).join('/');
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]!;

async function main() {
  const { default: createEngine } = await import(pathToFileURL(join(build, 'wasm', 'tarvona-engine.mjs')).href);
  const engine: EngineModule = await createEngine({ wasmBinary: readFileSync(join(build, 'wasm', 'tarvona-engine.wasm')) });
  let baseEngine: EngineModule | null = null;
  if (baseline) {
    const { default: createBase } = await import(pathToFileURL(join(baseline, 'wasm', 'tarvona-engine.mjs')).href);
    baseEngine = await createBase({ wasmBinary: readFileSync(join(baseline, 'wasm', 'tarvona-engine.wasm')) });
    console.log(`baseline: ${baseline}, run right after each instance; "÷base" is this build over the baseline.`);
  }
  console.log('steps/s per phase are construct/repair/improve; wasm runs as the builder drives it (step(2000) with a 16 ms deadline).');
  console.log('slice: the longest call of the builder loop; setup: createSolver + step(1); result: result(); build: buildSolverInstance at once.');
  console.log('instance          H  placed unpl.    score | native ms  steps/s          | wasm ms  steps/s          slice  setup result  build | ts-ref impr/s  wasm÷ts');
  for (const size of sizes) {
    for (const variant of variants) {
      const rows: Row[] = [];
      for (const seed of seeds) {
        const r = await runOne(engine, baseEngine, size, variant, seed);
        rows.push(r);
        console.log(
          `${r.name.padEnd(15)} ${String(r.H).padStart(5)} ${String(r.placed).padStart(6)} ${String(r.unplaced).padStart(5)} ${r.score.toFixed(1).padStart(8)} |` +
            ` ${r.nativeMs.toFixed(0).padStart(8)}  ${rates(r.nativeRate).padEnd(16)} |` +
            ` ${r.wasmMs.toFixed(0).padStart(7)}  ${rates(r.wasmRate).padEnd(16)} ${r.longestSlice.toFixed(1).padStart(5)} ${r.setupMs.toFixed(1).padStart(6)} ${r.resultMs.toFixed(1).padStart(6)} ${r.buildMs.toFixed(1).padStart(6)} |` +
            ` ${k(r.refRate).padStart(12)}  ${(r.improveRate / r.refRate).toFixed(1).padStart(6)}x${r.costCheck ? '' : '  COST MISMATCH'}${r.sameAsNative ? '' : '  WASM DIFFERS FROM NATIVE'}${r.over20.length ? `  >20 ms: ${r.over20.join(', ')}` : ''}`,
        );
        console.log(`  ${terms(r.terms)}  ${fetRatio(`${size}-${variant}`, r.score)}`);
        if (r.base) {
          console.log(
            `  baseline ${r.base.score.toFixed(1)}: ${terms(r.base.terms)}; ÷base score ${(r.score / r.base.score).toFixed(2)},` +
              ` native ms ${(r.nativeMs / r.base.nativeMs).toFixed(2)}, wasm ms ${(r.wasmMs / r.base.wasmMs).toFixed(2)}; baseline slice ${r.base.longestSlice.toFixed(1)}`,
          );
        }
      }
      const key = `${size}-${variant}`;
      console.log(
        `  ${key}: median wall native ${median(rows.map((r) => r.nativeMs)).toFixed(0)} ms, wasm ${median(rows.map((r) => r.wasmMs)).toFixed(0)} ms;` +
          ` score median ${median(rows.map((r) => r.score)).toFixed(1)} (${Math.min(...rows.map((r) => r.score)).toFixed(1)}–${Math.max(...rows.map((r) => r.score)).toFixed(1)});` +
          ` complete ${rows.filter((r) => r.unplaced === 0).length}/${rows.length}; longest slice ${Math.max(...rows.map((r) => r.longestSlice)).toFixed(1)} ms;` +
          ` wasm÷ts improve ${median(rows.map((r) => r.improveRate / r.refRate)).toFixed(1)}x${FET[key] ? `  [${FET[key].text}]` : ''}`,
      );
      const mean = (i: number) => rows.reduce((a, r) => a + r.terms[i]!, 0) / rows.length;
      console.log(
        `  ${key} mean terms: ${TERMS.map((n, i) => `${n} ${mean(i).toFixed(1)}`).join(' ')}` +
          `  score ${fetRatio(key, median(rows.map((r) => r.score)))} (median)`,
      );
      const based = rows.filter((r) => r.base);
      if (based.length) {
        const baseMean = (i: number) => based.reduce((a, r) => a + r.base!.terms[i]!, 0) / based.length;
        console.log(
          `  ${key} baseline mean terms: ${TERMS.map((n, i) => `${n} ${baseMean(i).toFixed(1)}`).join(' ')};` +
            ` median ÷base score ${median(based.map((r) => r.score / r.base!.score)).toFixed(2)},` +
            ` native ms ${median(based.map((r) => r.nativeMs / r.base!.nativeMs)).toFixed(2)}, wasm ms ${median(based.map((r) => r.wasmMs / r.base!.wasmMs)).toFixed(2)}`,
        );
      }
    }
  }
}

await main();
