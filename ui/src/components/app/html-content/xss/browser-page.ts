// Opens a browser-side fixture module in headless Chromium: bundled into the test build folder and served on
// loopback by the browser harness.
import { writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';
import { launchChromium, serveStatic, testBuildDir, uiDir } from '../../../../../tests/browser/harness';
import { aliases } from '../../../../../vite.config';

const PAGE = `<!doctype html><html><head><meta charset="utf-8"><title>fixture</title><link rel="stylesheet" href="/fixture.css"></head>
<body><div id="view"></div><script type="module" src="/fixture.js"></script></body></html>`;

async function bundle(entry: string): Promise<string> {
  const outDir = `${testBuildDir}/fixtures/${basename(entry).replace(/\.[^.]+$/, '')}`;
  await build({
    configFile: false,
    root: uiDir,
    logLevel: 'silent',
    publicDir: false,
    resolve: { alias: aliases },
    define: {
      'process.env.NODE_ENV': '"production"',
      __TARVONA_ENV__: JSON.stringify({ API_URL: 'http://127.0.0.1:8787/v1', OMR_API_URL: 'http://127.0.0.1:8787/omr/v1', OMR_SOCKET_URL: 'http://127.0.0.1:8787' }),
      __TARVONA_ENV_FILES__: '[]',
    },
    oxc: { jsx: { runtime: 'automatic', development: false } },
    build: {
      outDir,
      emptyOutDir: true,
      minify: false,
      lib: { entry, formats: ['es'], fileName: 'fixture', cssFileName: 'fixture' },
    },
  });
  writeFileSync(`${outDir}/index.html`, PAGE);
  return outDir;
}

export interface FixturePage {
  page: Page;
  /** Messages of every dialog any frame opened (each is dismissed). */
  dialogs: string[];
  close(): Promise<void>;
}

/** `entry` is a file URL of a module that sets `window.<globalName>` once ready. */
export async function openFixturePage(entry: URL, globalName: string): Promise<FixturePage> {
  const server = await serveStatic(await bundle(fileURLToPath(entry)));
  let browser: Browser | undefined;
  const close = async () => {
    await browser?.close();
    await server.close();
  };
  try {
    browser = await launchChromium();
    const page = await browser.newPage();
    const dialogs: string[] = [];
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.message());
      void dialog.dismiss();
    });
    await page.goto(`${server.url}/`);
    await page.waitForFunction((name) => name in window, globalName);
    return { page, dialogs, close };
  } catch (error) {
    await close();
    throw error;
  }
}
