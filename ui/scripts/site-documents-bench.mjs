// node scripts/site-documents-bench.mjs [runs] — validating the largest page document against JSON.parse of the
// same bytes, and the site's rich-text cleaning against the content view's sanitiser: in jsdom (the unit tests'
// DOM), then in chromium (the panel's), each with its own baseline.
import { fileURLToPath } from 'node:url';
import { JSDOM } from 'jsdom';
import { createServer, runnerImport } from 'vite';

const runs = Number(process.argv[2] ?? 1);
const root = fileURLToPath(new URL('..', import.meta.url));
const src = fileURLToPath(new URL('../src', import.meta.url));
const entry = '/src/modules/site-builder/documents/benchmark.ts';

const { window } = new JSDOM('<!doctype html><html><body></body></html>');
Object.assign(globalThis, { window, document: window.document, DocumentFragment: window.DocumentFragment });
const { module } = await runnerImport(`${root}${entry}`, { configFile: false, logLevel: 'error', resolve: { alias: { '@': src } } });
console.log(`jsdom\n${await module.runBenchmark(runs)}\n`);

const { module: harness } = await runnerImport(`${root}/tests/browser/harness/chromium.ts`, { configFile: false, logLevel: 'error' });
const server = await createServer({
  root, configFile: false, logLevel: 'error', appType: 'custom', resolve: { alias: { '@': src } },
  server: { host: '127.0.0.1', port: 0, hmr: false },
  // Served as they are: discovering dependencies on first request would reload the page under the import.
  optimizeDeps: { noDiscovery: true },
  // An empty page to import the benchmark into (the server's own 404 page forbids scripts).
  plugins: [{ name: 'blank-page', configureServer: (dev) => void dev.middlewares.use('/blank', (_req, res) => res.end('<!doctype html>')) }],
});
await server.listen();
const browser = await harness.launchChromium();
try {
  const page = await browser.newPage();
  await page.goto(new URL('blank', server.resolvedUrls.local[0]).href);
  const figures = await page.evaluate(async ([path, count]) => (await import(path)).runBenchmark(count), [entry, runs]);
  console.log(`chromium\n${figures}`);
} finally {
  await browser.close();
  await server.close();
}
