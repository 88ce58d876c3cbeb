// node scripts/e-arsiv-bench.mjs [rows] — the e-Arşiv page's client search over a year's listing.
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const entry = fileURLToPath(new URL('../src/modules/finance/e-arsiv/benchmark.ts', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(module.runBenchmark(Number(process.argv[2] ?? 5_000)));
