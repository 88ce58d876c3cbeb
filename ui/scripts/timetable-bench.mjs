// node scripts/timetable-bench.mjs — keystroke to paint in the timetable plan on the generated XL school against a
// plain input, in chromium against a sandbox of its own (bash sandbox/build.sh first; python3 for the generator).
import { fileURLToPath } from 'node:url';
import { runnerImport } from 'vite';

const entry = fileURLToPath(new URL('../tests/browser/timetable-bench.ts', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(await module.runTimetableBench());
