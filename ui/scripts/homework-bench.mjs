// node scripts/homework-bench.mjs [rounds] — typing grades for a 60-student branch on the grading page against 60
// plain inputs, in chromium against a sandbox of its own (bash sandbox/build.sh first).
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const entry = fileURLToPath(new URL('../tests/browser/grading-bench.ts', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(await module.runGradingBench(Number(process.argv[2] ?? 3)));
