// Runs the hostile-fragment corpus in a real browser: jsdom's parser does not reproduce the mutations that matter.
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openFixturePage, type FixturePage } from './browser-page';
import { XSS_CORPUS } from './corpus';

describe('hostile fragments in a real browser', () => {
  let fixture: FixturePage | undefined;
  let page: Page;
  let dialogs: string[];

  beforeAll(async () => {
    fixture = await openFixturePage(new URL('./xss-fixture.ts', import.meta.url), 'xssFixture');
    ({ page, dialogs } = fixture);
  }, 60_000);

  afterAll(async () => {
    await fixture?.close();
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

  it('keeps a fragment\'s styles from restyling the panel or loading anything, on screen and on paper', async () => {
    const requests: string[] = [];
    const server: Server = createServer((request, response) => {
      requests.push(request.url ?? '');
      response.writeHead(200, { 'content-type': 'text/css', 'access-control-allow-origin': '*' }).end('p{color:red}');
    });
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    const outside = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
    try {
      const fragment =
        `<style>@import url("${outside}/import.css"); body{display:none} p{background:url(${outside}/bg.png)}</style>` +
        `<link rel="stylesheet" href="${outside}/link.css"><p>Duyuru</p>`;
      const shown = await page.evaluate((html) => window.xssFixture.renderAndPrintStyled(html), fragment);
      await page.waitForTimeout(500);
      expect(shown).toEqual({ bodyDisplay: 'block', viewVisible: true });
      expect(requests).toEqual([]);
    } finally {
      await new Promise((resolve) => server.close(resolve));
    }
  });

  it('looks inside the print root\'s shadow root, where the printed document sits', async () => {
    const found = await page.evaluate(() => window.xssFixture.rawPrintParts('<p onclick="alert(1)">x</p>'));
    expect(found).toEqual(['p[onclick]']);
  });

  it('leaves nothing executable in a printed document and no print root afterwards', async () => {
    const survivors: string[] = [];
    for (const fragment of XSS_CORPUS) {
      for (const html of [fragment, `<html><head>${fragment}</head><body>${fragment}</body></html>`]) {
        const result = await page.evaluate((doc) => window.xssFixture.printDocument(doc), html);
        expect(result.printed).toBe(true);
        if (result.found.length) survivors.push(`print: ${html} → ${result.found.join(', ')}`);
        const profile = await page.evaluate((doc) => window.xssFixture.documentParts(doc), html);
        if (profile.length) survivors.push(`document profile: ${html} → ${profile.join(', ')}`);
      }
    }
    await page.waitForTimeout(500);
    expect(survivors).toEqual([]);
    expect(dialogs).toEqual([]);
    expect(await page.evaluate(() => window.xssFixture.leftovers())).toBe(0);
  }, 60_000);
});
