// Prints a long kit document through the desktop print root in Chromium and reads the resulting PDF back
// (pdftotext from poppler-utils).
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openFixturePage, type FixturePage } from '../html-content/xss/browser-page';

const OUT_DIR = fileURLToPath(new URL('../../../../../build/ui-print-kit/', import.meta.url));

describe('a kit document on paper', () => {
  let fixture: FixturePage | undefined;
  let page: Page;

  beforeAll(async () => {
    fixture = await openFixturePage(new URL('./print-fixture.tsx', import.meta.url), 'printFixture');
    ({ page } = fixture);
    await page.evaluate(() => window.printFixture.render());
  }, 60_000);

  afterAll(async () => {
    await fixture?.close();
  });

  it('keeps a print area that is not marked visible off the screen', async () => {
    expect(await page.evaluate(() => window.printFixture.areaDisplay())).toBe('none');
  });

  it('prints only the sheet, repeats the table header on every page and leaves no print root behind', async () => {
    expect(await page.evaluate(() => window.printFixture.print())).toBe(1);
    await page.emulateMedia({ media: 'print' });
    const rowBreak = await page.evaluate(() => getComputedStyle(document.querySelector('#tarvona-print-root tbody tr')!).breakInside);
    const signaturesBreak = await page.evaluate(() => getComputedStyle(document.querySelector('#tarvona-print-root .print-signatures')!).breakInside);
    const headDisplay = await page.evaluate(() => getComputedStyle(document.querySelector('#tarvona-print-root thead')!).display);
    expect([rowBreak, signaturesBreak, headDisplay]).toEqual(['avoid', 'avoid', 'table-header-group']);
    mkdirSync(OUT_DIR, { recursive: true });
    const pdfPath = `${OUT_DIR}document.pdf`;
    writeFileSync(pdfPath, await page.pdf({ preferCSSPageSize: true }));
    const pages = execFileSync('pdftotext', ['-layout', pdfPath, '-'], { encoding: 'utf8' }).split('\f').filter((p) => p.trim());
    expect(pages.length).toBeGreaterThan(1);
    for (const text of pages) expect(text).toContain('TaksitNo');
    const all = pages.join('\n');
    expect(all).toContain('Ödeme Planı');
    expect(all).toContain('T120');
    expect(all).toContain('Firma Kaşe ve İmza:');
    expect(all).not.toContain('EKRANDAKİ SAYFA');
    expect(await page.evaluate(() => window.printFixture.finish())).toBe(0);
  }, 30_000);
});
