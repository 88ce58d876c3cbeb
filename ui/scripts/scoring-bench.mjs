// node scripts/scoring-bench.mjs [records] — scoring a whole exam against a plain pass over its marks.
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const entry = fileURLToPath(new URL('../src/modules/optical/scoring/benchmark.ts', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error' });
console.log(module.runBenchmark(Number(process.argv[2] ?? 10_000)));
