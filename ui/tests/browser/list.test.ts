import { readFile } from 'node:fs/promises';
import type { Page, Request } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { useBrowser } from './fixtures';
import { buildUi, sandboxAvailable, serveStatic, startSandbox, type Sandbox, type StaticServer } from './harness';
import { seedSession } from './session-steps';

const browser = useBrowser();
// Each step waits for the screen, not a fixed time.
const settles = { timeout: 10_000 };
const NOTIFICATIONS = 45;

interface SignIn {
  tokens: unknown;
  user: { company_id: number };
}

/**
 * The developer kit's list demo against its own sandbox: server paging kept in the address, the debounced search,
 * selection across pages and the export. Its own build, since the shared one has no developer kit.
 */
describe.skipIf(!sandboxAvailable())('list conventions in the browser', () => {
  let sandbox: Sandbox;
  let app: StaticServer;
  let session: SignIn;

  // A session of its own for every page: restoring one may renew its tokens and retire the old pair.
  async function signIn(): Promise<SignIn> {
    const login = await fetch(`${sandbox.apiUrl}/auth/login`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ email: 'yonetici@demo.tarvona.test', password: 'Demo.Yonetici1' }),
    });
    return (await login.json()) as SignIn;
  }

  beforeAll(async () => {
    sandbox = await startSandbox();
    const dir = await buildUi({
      name: 'browser-list-kit',
      settings: { API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl, FEATURE_DEV_KIT: 'true' },
    });
    app = await serveStatic(dir);
    session = await signIn();
    const token = (session.tokens as { access: { token: string } }).access.token;
    for (let n = 1; n <= NOTIFICATIONS; n += 1) {
      await fetch(`${sandbox.apiUrl}/sandbox/notifications/create`, {
        method: 'POST',
        headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
        body: JSON.stringify({ notifications_id: session.user.company_id, title: `Örnek bildirim ${n}`, content: 'Liste denemesi' }),
      });
    }
  });

  afterAll(async () => {
    await app?.close();
    await sandbox?.stop();
  });

  async function openDemo(search = ''): Promise<{ page: Page; requests: Request[] }> {
    const page = await browser.page({ acceptDownloads: true });
    await seedSession(page, sandbox.apiUrl);
    const requests: Request[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/notifications/list')) requests.push(request);
    });
    await page.goto(`${app.url}/dev/kit/list${search}`);
    await page.getByRole('cell', { name: /Örnek bildirim/ }).first().waitFor();
    return { page, requests };
  }

  const currentPage = (page: Page) => page.locator('[aria-current="page"]').textContent();
  const firstTitle = (page: Page) => page.locator('tbody tr').first().locator('td').nth(2).textContent();
  const param = (request: Request, name: string) => new URL(request.url()).searchParams.get(name);

  it('starts from ?page=3 of the address and restores earlier pages on browser back', async () => {
    const { page, requests } = await openDemo('?page=3&sortBy=asc');
    expect(await currentPage(page)).toBe('3');
    expect(requests.map((r) => [param(r, 'page'), param(r, 'sortBy')])).toEqual([['3', 'asc']]);
    expect(await firstTitle(page)).toBe('Örnek bildirim 18');
    for (const [next, title] of [['4', 'Örnek bildirim 28'], ['5', 'Örnek bildirim 38']] as const) {
      await page.getByRole('button', { name: `Sayfa ${next}` }).click();
      await page.waitForURL(new RegExp(`page=${next}`));
      await expect.poll(() => firstTitle(page), settles).toBe(title);
    }
    // Back at once, as a quick user does: the list follows the address even when the new page has barely landed.
    await page.goBack();
    await page.waitForURL(/page=4/);
    await expect.poll(() => currentPage(page), settles).toBe('4');
    await expect.poll(() => firstTitle(page), settles).toBe('Örnek bildirim 28');
    expect(new URL(page.url()).searchParams.get('sortBy')).toBe('asc');
    // Forward and straight back: reading the address back pushed nothing, so the forward entry is still there.
    await page.goForward();
    await page.waitForURL(/page=5/);
    await page.goBack();
    await page.waitForURL(/page=4/);
    await expect.poll(() => currentPage(page), settles).toBe('4');
    await expect.poll(() => firstTitle(page), settles).toBe('Örnek bildirim 28');
  });

  it('sends one request for a typed search, 400 ms after the last key', async () => {
    const { page, requests } = await openDemo();
    requests.length = 0;
    const search = page.getByRole('searchbox', { name: 'Ara' });
    // Both ends are timed by the browser: the key in the page, the request by its network timing.
    await search.evaluate((field) => field.addEventListener('keydown', () => field.setAttribute('data-last-key', String(Date.now()))));
    await search.pressSequentially('örnek', { delay: 80 });
    await expect.poll(() => requests.length, { timeout: 3000 }).toBe(1);
    await page.waitForTimeout(600);
    const sentAfter = requests[0]!.timing().startTime - Number(await search.getAttribute('data-last-key'));
    expect(requests.map((r) => [param(r, 'q'), param(r, 'page')])).toEqual([['örnek', '1']]);
    expect(sentAfter).toBeGreaterThanOrEqual(350);
    expect(new URL(page.url()).searchParams.get('q')).toBe('örnek');
  });

  it('keeps chosen rows across pages', async () => {
    const { page } = await openDemo();
    await page.getByRole('checkbox', { name: 'Satırı seç' }).nth(1).click();
    await page.getByRole('button', { name: 'Sonraki sayfa' }).click();
    await page.waitForURL(/page=2/);
    await page.getByRole('checkbox', { name: 'Bu sayfadaki tümünü seç' }).click();
    await expect.poll(() => page.getByText(/bildirim seçildi/).textContent(), settles).toBe('11 bildirim seçildi');
    await page.getByRole('button', { name: 'Sayfa 1' }).click();
    await page.waitForURL((url) => !url.search.includes('page='));
    await expect.poll(() => page.getByRole('checkbox', { name: 'Satırı seç' }).nth(1).getAttribute('data-state'), settles).toBe('checked');
    expect(await page.getByRole('checkbox', { name: 'Bu sayfadaki tümünü seç' }).getAttribute('data-state')).toBe('indeterminate');
  });

  it("hands the exported page to the platform's save as an .xlsx file", async () => {
    const { page } = await openDemo();
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: "Excel'e aktar" }).click()]);
    expect(download.suggestedFilename()).toMatch(/^bildirimler_\d{8}_\d{6}\.xlsx$/);
    const path = await download.path();
    const { readFileSync } = await import('node:fs');
    expect(readFileSync(path).subarray(0, 2).toString()).toBe('PK');
    expect(browser.consoleErrors).toEqual([]);
  });
  // The chosen chart, drag-and-drop and PDF libraries, in this file's developer-kit build.
  it('draws the chart, moves a lesson onto a day and writes a PDF in the libraries demo', async () => {
    const page = await browser.page({ acceptDownloads: true });
    await seedSession(page, sandbox.apiUrl);
    await page.goto(`${app.url}/dev/kit/libraries`);
    await expect.poll(() => page.locator('[data-demo="chart"] .recharts-bar-rectangle').count(), settles).toBe(4);

    const lesson = page.locator('[data-lesson="Fizik"]');
    const day = page.locator('[data-day="Salı"]');
    const from = (await lesson.boundingBox())!;
    const to = (await day.boundingBox())!;
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(from.x + 20, from.y + 20, { steps: 4 });
    await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2, { steps: 8 });
    await page.mouse.up();
    await expect.poll(() => day.textContent(), settles).toContain('Fizik');

    // The PDF writer loads lazily and lays the document out in the page: on two busy cores that took over 30 s.
    const [download] = await Promise.all([
      page.waitForEvent('download', { timeout: 120_000 }),
      page.getByRole('button', { name: 'PDF oluştur' }).click(),
    ]);
    expect(download.suggestedFilename()).toBe('gün sonu raporu.pdf');
    const pdf = await readFile((await download.path())!);
    expect(pdf.subarray(0, 5).toString('latin1')).toBe('%PDF-');
    expect(browser.consoleErrors).toEqual([]);
  }, 180_000);
});
