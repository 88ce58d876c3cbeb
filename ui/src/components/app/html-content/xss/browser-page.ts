// Opens a bundled browser-side fixture in headless Chromium, served from memory by a loopback server.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { build, type Rollup } from 'vite';
import { aliases } from '../../../../../vite.config';

const CHROMIUM = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';
const UI_ROOT = fileURLToPath(new URL('../../../../..', import.meta.url));

const PAGE = `<!doctype html><html><head><meta charset="utf-8"><title>fixture</title><link rel="stylesheet" href="/fixture.css"></head>
<body><div id="view"></div><script type="module" src="/fixture.js"></script></body></html>`;

async function bundle(entry: string): Promise<Map<string, string | Uint8Array>> {
  const output = (await build({
    configFile: false,
    root: UI_ROOT,
    logLevel: 'silent',
    resolve: { alias: aliases },
    define: {
      'process.env.NODE_ENV': '"production"',
      __TARVONA_ENV__: JSON.stringify({ API_URL: 'http://127.0.0.1:8787/v1', OMR_API_URL: 'http://127.0.0.1:8787/omr/v1', OMR_SOCKET_URL: 'http://127.0.0.1:8787' }),
      __TARVONA_ENV_FILES__: '[]',
    },
    oxc: { jsx: { runtime: 'automatic', development: false } },
    build: {
      write: false,
      minify: false,
      lib: { entry, formats: ['es'], fileName: 'fixture', cssFileName: 'fixture' },
    },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  const files = new Map<string, string | Uint8Array>([['/', PAGE]]);
  for (const result of Array.isArray(output) ? output : [output]) {
    for (const item of result.output) files.set(`/${item.fileName}`, item.type === 'chunk' ? item.code : item.source);
  }
  return files;
}

const typeOf = (path: string) =>
  path === '/' ? 'text/html' : path.endsWith('.css') ? 'text/css' : 'text/javascript';

function serve(files: Map<string, string | Uint8Array>): Promise<Server> {
  const server = createServer((req, res) => {
    const path = new URL(req.url ?? '/', 'http://localhost').pathname;
    const body = files.get(path);
    res.writeHead(body === undefined ? 404 : 200, { 'content-type': typeOf(path) });
    res.end(body ?? '');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export interface FixturePage {
  page: Page;
  /** Messages of every dialog any frame opened (each is dismissed). */
  dialogs: string[];
  close(): Promise<void>;
}

/** `entry` is a file URL of a module that sets `window.<globalName>` once ready. */
export async function openFixturePage(entry: URL, globalName: string): Promise<FixturePage> {
  const files = await bundle(fileURLToPath(entry));
  const server = await serve(files);
  let browser: Browser | undefined;
  const close = async () => {
    await browser?.close();
    await new Promise((resolve) => server.close(resolve));
  };
  try {
    browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
    const page = await browser.newPage();
    const dialogs: string[] = [];
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.message());
      void dialog.dismiss();
    });
    await page.goto(`http://127.0.0.1:${(server.address() as AddressInfo).port}/`);
    await page.waitForFunction((name) => name in window, globalName);
    return { page, dialogs, close };
  } catch (error) {
    await close();
    throw error;
  }
}
