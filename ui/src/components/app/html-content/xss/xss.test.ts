// Runs the hostile-fragment corpus in a real browser: jsdom's parser does not reproduce the mutations that matter.
import { fileURLToPath } from 'node:url';
import { chromium, type Browser, type Page } from 'playwright-core';
import { build, type Rollup } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { aliases } from '../../../../../vite.config';
import { XSS_CORPUS } from './corpus';

const ORIGIN = 'http://xss.test';
const CHROMIUM = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';

async function bundleFixture(): Promise<Map<string, string | Uint8Array>> {
  const output = (await build({
    configFile: false,
    root: fileURLToPath(new URL('../../../../..', import.meta.url)),
    logLevel: 'silent',
    resolve: { alias: aliases },
    define: { 'process.env.NODE_ENV': '"production"' },
    oxc: { jsx: { runtime: 'automatic', development: false } },
    build: {
      write: false,
      minify: false,
      lib: { entry: fileURLToPath(new URL('./fixture.ts', import.meta.url)), formats: ['es'], fileName: 'fixture' },
    },
  })) as Rollup.RollupOutput | Rollup.RollupOutput[];
  const files = new Map<string, string | Uint8Array>();
  for (const result of Array.isArray(output) ? output : [output]) {
    for (const item of result.output) files.set(`/${item.fileName}`, item.type === 'chunk' ? item.code : item.source);
  }
  return files;
}

describe('hostile fragments in a real browser', () => {
  let browser: Browser;
  let page: Page;
  const dialogs: string[] = [];

  beforeAll(async () => {
    const files = await bundleFixture();
    files.set('/', '<!doctype html><html><head><title>x</title></head><body><div id="view"></div><script type="module" src="/fixture.js"></script></body></html>');
    browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
    page = await browser.newPage();
    page.on('dialog', (dialog) => {
      dialogs.push(dialog.message());
      void dialog.dismiss();
    });
    await page.route(`${ORIGIN}/**`, async (route) => {
      const path = new URL(route.request().url()).pathname;
      const body = files.get(path);
      if (body === undefined) return route.fulfill({ status: 404, body: '' });
      const contentType = path === '/' ? 'text/html' : path.endsWith('.css') ? 'text/css' : 'text/javascript';
      return route.fulfill({ status: 200, contentType, body: typeof body === 'string' ? body : Buffer.from(body) });
    });
    await page.goto(`${ORIGIN}/`);
    await page.waitForFunction(() => 'xssFixture' in window);
  }, 60_000);

  afterAll(async () => {
    await browser?.close();
  });

  it('uses the real sanitiser, not the plain-text fallback', async () => {
    expect(await page.evaluate(() => window.xssFixture.sanitiserWorks())).toBe(true);
    const [kept] = await page.evaluate(() => window.xssFixture.renderViews(['<p onclick="alert(1)">tık</p>']));
    expect(kept!.html).toBe('<div data-slot="html-content" class="html-content"><p>tık</p></div>');
  });

  it('would see the active markup of the corpus if it were inserted unsanitised', async () => {
    const flagged = await page.evaluate((corpus) => window.xssFixture.rawParts(corpus), XSS_CORPUS);
    expect(flagged.filter((found) => found.length > 0).length).toBeGreaterThanOrEqual(115);
  });

  it(`leaves nothing executable in the content view (${XSS_CORPUS.length} fragments)`, async () => {
    const results = await page.evaluate((corpus) => window.xssFixture.renderViews(corpus), XSS_CORPUS);
    await page.waitForTimeout(500);
    const survivors = results.flatMap((result, i) => (result.found.length ? [`${XSS_CORPUS[i]} → ${result.found.join(', ')}`] : []));
    expect(survivors).toEqual([]);
    expect(dialogs).toEqual([]);
  }, 30_000);

  it('leaves nothing executable in a printed document and no print root afterwards', async () => {
    const survivors: string[] = [];
    for (const fragment of XSS_CORPUS) {
      for (const html of [fragment, `<html><head>${fragment}</head><body>${fragment}</body></html>`]) {
        const result = await page.evaluate((doc) => window.xssFixture.printDocument(doc), html);
        expect(result.printed).toBe(true);
        if (result.found.length) survivors.push(`${html} → ${result.found.join(', ')}`);
      }
    }
    await page.waitForTimeout(500);
    expect(survivors).toEqual([]);
    expect(dialogs).toEqual([]);
    expect(await page.evaluate(() => window.xssFixture.leftovers())).toBe(0);
  }, 60_000);
});
