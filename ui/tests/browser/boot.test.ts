import type { Page, Route } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { lowContrastTexts } from './contrast';
import { useBrowser } from './fixtures';
import { signInAt, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');

/** Holds back the entry script so the static splash can be inspected before any module has run. */
async function holdEntryScript(page: Page): Promise<() => Promise<void>> {
  let release!: () => void;
  const released = new Promise<void>((done) => (release = done));
  await page.route(/\/assets\/index-[^/]+\.js$/, async (route: Route) => {
    await released;
    // The test may already have closed the page.
    await route.continue().catch(() => {});
  });
  return async () => release();
}

/** Opens an address with the entry script held back; resolves once the static splash is styled. */
async function openHeld(page: Page, address: string) {
  const release = await holdEntryScript(page);
  // Module scripts delay DOMContentLoaded, so wait for the splash style sheet instead of a load event.
  await page.goto(address, { waitUntil: 'commit' });
  await page.waitForFunction(() => {
    const splash = document.getElementById('app-splash');
    return splash !== null && getComputedStyle(splash).position === 'fixed';
  });
  return release;
}

const splashLook = (page: Page) =>
  page.evaluate(() => {
    const splash = document.getElementById('app-splash')!;
    const shown = (selector: string) => getComputedStyle(splash.querySelector(selector)!).display !== 'none';
    return {
      dark: document.documentElement.classList.contains('dark'),
      background: getComputedStyle(splash).backgroundColor,
      lightLogo: shown('.app-splash__logo--light'),
      darkLogo: shown('.app-splash__logo--dark'),
      text: splash.textContent?.trim(),
    };
  });

describe('boot', () => {
  it('paints the splash in the stored dark theme before the UI script runs, then renders the first screen', async () => {
    const page = await browser.page();
    await page.addInitScript(() => localStorage.setItem('tarvona.theme', 'dark'));
    const release = await openHeld(page, `${appUrl}/auth/login`);
    expect(await splashLook(page)).toEqual({
      dark: true,
      background: 'rgb(9, 9, 11)',
      lightLogo: false,
      darkLogo: true,
      text: 'Yükleniyor ...',
    });
    expect(await page.title()).toBe('Tarvona | Eğitim Sistemi');

    await release();
    await page.getByRole('heading', { name: 'TARVONA' }).waitFor();
    expect(await page.locator('#app-splash').count()).toBe(0);
    expect(await page.evaluate(() => document.documentElement.className)).toContain('dark');
    expect(browser.consoleErrors).toEqual([]);
  });

  it.each(['light', 'dark'])('meets AA contrast on the splash and the sign-in page in the %s theme', async (theme) => {
    const page = await browser.page({ viewport: { width: 1366, height: 768 } });
    await page.addInitScript((stored) => localStorage.setItem('tarvona.theme', stored), theme);
    const release = await openHeld(page, `${appUrl}/auth/login`);
    // Measured once its fade-in is over.
    await page.waitForFunction(() => getComputedStyle(document.getElementById('app-splash')!).opacity === '1');
    expect(await lowContrastTexts(page, '#app-splash')).toEqual([]);
    await release();
    await page.getByRole('heading', { name: 'TARVONA' }).waitFor();
    expect(await lowContrastTexts(page, 'body')).toEqual([]);
  });

  it.each([
    ['dark', true],
    ['light', false],
  ] as const)('follows an operating system that prefers %s when the theme is "system"', async (colorScheme, dark) => {
    const page = await browser.page({ colorScheme });
    const release = await openHeld(page, `${appUrl}/auth/login`);
    expect((await splashLook(page)).dark).toBe(dark);
    await release();
  });

  it.skipIf(!inject('sandbox')).each([
    ['/dashboard?layout=demo1', 'demo1'],
    ['/dashboard?layout=nope', 'demo4'],
  ])('takes the layout from %s and removes it from the address', async (address, layout) => {
    const page = await browser.page();
    // The layouts frame signed-in pages only.
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}${address}`);
    await page.locator(`body[data-layout="${layout}"]`).waitFor();
    expect(new URL(page.url()).search).toBe('');
    const stored = await page.evaluate(() => localStorage.getItem('tarvona.appearance.v1'));
    expect(stored === null ? 'demo4' : JSON.parse(stored).layout).toBe(layout);
  });

  it('shows the fatal screen for an invalid build configuration, and again after "Tekrar Dene"', async () => {
    const page = await browser.page();
    await page.goto(`${inject('brokenConfigUrl')}/auth/login`);
    await page.getByRole('heading', { name: 'Sistem Hatası' }).waitFor();
    expect(browser.consoleErrors.join('\n')).toContain(
      'Ortam yapılandırması geçersiz (src/config/env):\n- API_URL: geçerli bir http(s) adresi olmalı',
    );
    await page.getByRole('button', { name: 'Tekrar Dene' }).click();
    await page.getByRole('heading', { name: 'Sistem Hatası' }).waitFor();
    expect(browser.consoleErrors.filter((text) => text.includes('Ortam yapılandırması geçersiz'))).toHaveLength(2);
  });

  it('reloads once when a lazily loaded page fails to load, and not again within five minutes', async () => {
    const page = await browser.page();
    await page.route(/\/assets\/sign-in-page-[^/]+\.js$/, (route) => route.abort());
    // Documents fetched: the reload may come before the first document's load event.
    let loads = 0;
    page.on('request', (request) => {
      if (request.resourceType() === 'document') loads++;
    });
    await page.goto(`${appUrl}/auth/login`);
    await expect.poll(() => loads, { timeout: 10_000 }).toBe(2);
    await expect
      .poll(() => page.evaluate(() => sessionStorage.getItem('tarvona.preload-reloaded')))
      .toMatch(/^\d+$/);
    await page.waitForTimeout(1_000);
    expect(loads).toBe(2);
  });
});
