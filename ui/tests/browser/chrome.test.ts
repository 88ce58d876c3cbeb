import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { useBrowser } from './fixtures';
import { bodyLayout, createNotification, LAYOUT_IDS, openSignedIn, presetAppearance, useOwnBuild } from './chrome-steps';
import { USERS } from './session-steps';

const browser = useBrowser();
const sandbox = inject('sandbox');
// An own build: the layouts load lazily, and the shared test build may be rebuilt by another run meanwhile.
const app = useOwnBuild('chrome-app', sandbox);

const wide = { viewport: { width: 1280, height: 800 } };

/** Accessible names of the sidebar's entries (links and group buttons). */
const menuNames = (page: Page) =>
  page.$$eval('[data-sidebar] [data-menu-id]', (nodes) => nodes.map((node) => node.textContent?.trim() ?? ''));

describe.skipIf(!sandbox)('app chrome against the sandbox', () => {
  it('filters the sidebar: the finance-only user sees Finans but none of the administrator’s other modules', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { layout: 'demo1' });
    await openSignedIn(page, app.url, USERS.accountant, '/finance/cashes');
    const names = await menuNames(page);
    expect(names).toContain('Finans');
    expect(names).toContain('Kasalar');
    for (const hidden of ['Öğrenci İşlemleri', 'Dersler', 'Site İşlemleri', 'Raporlama']) expect(names).not.toContain(hidden);
    expect(await page.getByRole('link', { name: 'Kasalar' }).getAttribute('aria-current')).toBe('page');
  });

  it('renders the administrator’s menu in every layout and switches layouts live from "Görünüm"', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { layout: 'demo4' });
    await openSignedIn(page, app.url, USERS.admin);
    await page.evaluate(() => ((window as unknown as { __sameDocument: boolean }).__sameDocument = true));
    for (const layout of LAYOUT_IDS) {
      if ((await bodyLayout(page)) !== layout) {
        await page.getByRole('button', { name: 'Kullanıcı menüsü' }).click();
        await page.getByRole('menuitem', { name: 'Görünüm' }).click();
        await page.locator(`[data-layout-choice="${layout}"]`).click();
        await page.keyboard.press('Escape');
      }
      await page.waitForFunction((id) => document.body.dataset.layout === id, layout);
      // Every layout offers the finance module somewhere: in the sidebar, the rail or the top menu (maybe under "Daha Fazla").
      const finance = page.locator('[data-layout-root]').getByRole('button', { name: 'Finans' }).or(page.getByRole('button', { name: 'Daha Fazla' }));
      await expect.poll(() => finance.count()).toBeGreaterThan(0);
      expect(await page.evaluate(() => (window as unknown as { __sameDocument?: boolean }).__sameDocument)).toBe(true);
    }
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('tarvona.appearance.v1')!).layout);
    expect(stored).toBe('demo6');
  });

  it('replaces the sidebar by a drawer below 64rem, closed again by choosing an entry', async () => {
    const page = await browser.page({ viewport: { width: 800, height: 900 } });
    await presetAppearance(page, { layout: 'demo10' });
    await openSignedIn(page, app.url, USERS.admin);
    expect(await page.locator('[data-sidebar]').count()).toBe(0);
    await page.getByRole('button', { name: 'Menüyü aç' }).click();
    const drawer = page.locator('[data-drawer]');
    await drawer.getByRole('button', { name: 'Finans' }).click();
    await drawer.getByRole('link', { name: 'Bankalar' }).click();
    await page.waitForURL(/\/finance\/banks$/);
    await expect.poll(() => drawer.count()).toBe(0);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
  });

  it('moves what does not fit into "Daha Fazla", measured again when the window grows', async () => {
    const page = await browser.page({ viewport: { width: 1100, height: 800 } });
    await presetAppearance(page, { layout: 'demo3' });
    await openSignedIn(page, app.url, USERS.admin);
    const nav = page.locator('header nav[aria-label="Ana menü"]');
    const shown = () => nav.locator(':scope > *').count();
    await page.getByRole('button', { name: 'Daha Fazla' }).waitFor();
    const narrow = await shown();
    const fits = () => nav.evaluate((element) => element.scrollWidth <= element.clientWidth);
    expect(await fits()).toBe(true);
    await page.getByRole('button', { name: 'Daha Fazla' }).click();
    await page.getByRole('menuitem', { name: 'Site İşlemleri' }).waitFor();
    await page.keyboard.press('Escape');
    await page.setViewportSize({ width: 1900, height: 800 });
    await expect.poll(shown).toBeGreaterThan(narrow);
    expect(await fits()).toBe(true);
  });

  it('global search: Ctrl+K opens it, one character sends nothing, two send one request after the pause, Enter opens the first result', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, {});
    await openSignedIn(page, app.url, USERS.admin);
    const searches: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/search/global')) searches.push(new URL(request.url()).searchParams.get('q') ?? '');
    });
    await page.keyboard.press('Control+k');
    const field = page.getByRole('textbox', { name: 'Genel arama' });
    await field.pressSequentially(' a ');
    await page.getByText('Aramak için en az 2 karakter yazın.').waitFor();
    await page.waitForTimeout(600);
    expect(searches).toEqual([]);
    await field.fill('kasa');
    await page.getByRole('region', { name: 'Sayfalar' }).getByText('Kasalar').waitFor();
    await expect.poll(() => searches).toEqual(['kasa']);
    await page.getByRole('button', { name: /Kasalar/ }).click();
    await page.waitForURL(/\/finance\/cashes$/);
    // Enter straight after typing opens the first result once it is in.
    await page.keyboard.press('Control+k');
    await field.fill('banka');
    await field.press('Enter');
    await page.waitForURL(/\/finance\/banks$/);
    await page.keyboard.press('Control+k');
    await field.waitFor();
    await page.keyboard.press('Control+k');
    await expect.poll(() => field.count()).toBe(0);
  });

  it('opening the bell marks the notifications read: the count drops to 0 and stays there', async () => {
    await createNotification(sandbox!.apiUrl, USERS.teacher, 'Veli toplantısı', '<b>Cuma</b> 14:00<img src=x onerror="window.__hacked=1">');
    const page = await browser.page(wide);
    await presetAppearance(page, { layout: 'demo1' });
    await openSignedIn(page, app.url, USERS.teacher);
    const bell = page.locator('[data-tour="topbar-notifications"]');
    await expect.poll(() => bell.getAttribute('aria-label')).toMatch(/^Bildirimler, \d+ okunmamış$/);
    const read = page.waitForRequest((request) => request.url().endsWith('/notifications/read') && request.method() === 'POST');
    await bell.click();
    await read;
    expect(await bell.getAttribute('aria-label')).toBe('Bildirimler');
    const item = page.locator('[data-notification]').filter({ hasText: 'Veli toplantısı' });
    await item.waitFor();
    expect(await item.locator('b').textContent()).toBe('Cuma');
    expect(await page.evaluate(() => (window as unknown as { __hacked?: number }).__hacked)).toBeUndefined();
    const counted = page.waitForResponse((response) => response.url().includes('/unreads/list'));
    await page.reload();
    await counted;
    await page.waitForSelector('[data-tour="topbar-notifications"]');
    expect(await page.locator('[data-tour="topbar-notifications"]').getAttribute('aria-label')).toBe('Bildirimler');
  });
});

describe.skipIf(!sandbox)('guided tour', () => {
  const texts = {
    user: 'Burada hesap ayarları, şubeler, ödeme bilgileri ve komisyon bilgilerini görebilir ve düzenleyebilirsiniz.',
    applications: 'Bu kısımdan kurumun ön kayıt ve kesin kayıt işlemlerini yönetebilirsiniz.',
  };
  const tourSeen = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarvona.appearance.v1')!).tourSeen as boolean);

  it('walks only the visible targets, and once skipped never comes back', async () => {
    // Below 96rem the classic layout folds its quick links into a drop-down: their steps must be left out.
    const page = await browser.page({ viewport: { width: 1100, height: 800 } });
    await presetAppearance(page, { layout: 'demo1', tourSeen: false });
    await openSignedIn(page, app.url, USERS.admin);
    const tour = page.locator('.tarvona-tour');
    await tour.waitFor();
    expect(await tour.textContent()).toContain(texts.user);
    const total = Number((await tour.getByText(/^1 \/ \d+$/).textContent())!.split('/')[1]);
    for (let step = 1; step < 5; step += 1) await tour.getByRole('button', { name: 'Sonraki' }).click();
    expect(await tour.textContent()).toContain(texts.applications);
    await page.keyboard.press('ArrowLeft');
    await tour.getByText(`4 / ${total}`).waitFor();
    await tour.locator('.tarvona-tour-skip').click();
    await expect.poll(() => tour.count()).toBe(0);
    expect(await tourSeen(page)).toBe(true);
    await page.reload();
    await page.waitForSelector('[data-layout-root]');
    await page.waitForTimeout(1800);
    expect(await tour.count()).toBe(0);
  });

  it('starts no tour on a narrow screen and leaves it unseen', async () => {
    const page = await browser.page({ viewport: { width: 600, height: 800 } });
    await presetAppearance(page, { layout: 'demo4', tourSeen: false });
    await openSignedIn(page, app.url, USERS.admin);
    await page.waitForTimeout(1800);
    expect(await page.locator('.tarvona-tour').count()).toBe(0);
    expect(await tourSeen(page)).toBe(false);
  });
});
