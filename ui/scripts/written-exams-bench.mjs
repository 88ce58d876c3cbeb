// node scripts/written-exams-bench.mjs [rounds] — the evaluation page of a 500-student exam (opening, bulk plan) against
// a light read from the same page, in chromium against a sandbox of its own (bash sandbox/build.sh first).
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const entry = fileURLToPath(new URL('../tests/browser/evaluation-bench.ts', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(await module.runEvaluationBench(Number(process.argv[2] ?? 5)));
