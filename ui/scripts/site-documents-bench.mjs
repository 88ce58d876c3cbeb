// node scripts/site-documents-bench.mjs [runs] — validating the largest page document against JSON.parse of the
// same bytes, and the site's rich-text cleaning against the content view's sanitiser (both in jsdom).
import { fileURLToPath } from 'node:url';
import { JSDOM } from 'jsdom';
import { runnerImport } from 'vite';

const { window } = new JSDOM('<!doctype html><html><body></body></html>');
Object.assign(globalThis, { window, document: window.document, DocumentFragment: window.DocumentFragment });

const entry = fileURLToPath(new URL('../src/modules/site-builder/documents/benchmark.ts', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const { module } = await runnerImport(entry, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(await module.runBenchmark(Number(process.argv[2] ?? 1)));
