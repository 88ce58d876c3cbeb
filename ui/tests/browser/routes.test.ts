import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { useBrowser } from './fixtures';
import { signInAt, USERS } from './session-steps';

const sandbox = inject('sandbox');
const appUrl = inject('appUrl');
const browser = useBrowser();

const pathOf = (page: Page) => new URL(page.url()).pathname;
const heading = (page: Page, name: string) => page.getByRole('heading', { name });

describe.skipIf(!sandbox)('routes and permissions against the sandbox', () => {
  it('shows the not-allowed card in place on a guarded route, keeping the address', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.accountant);
    await page.goto(`${appUrl}/users/permissions`);
    await heading(page, 'Bu sayfaya erişim izniniz bulunmuyor').waitFor();
    expect(await page.getByText('Eğer bir yanlışlık olduğunuz düşünüyorsanız yöneticiniz ile iletişime geçin.').count()).toBe(1);
    expect(pathOf(page)).toBe('/users/permissions');
    await page.getByRole('link', { name: 'Anasayfaya Git' }).click();
    await page.waitForURL((url) => url.pathname === '/dashboard');
  });

  it.each([
    ['/finance', 'the accountant', USERS.accountant, '/finance/income/list', 'Gelir/Gider'],
    // The teacher holds no finance key, the current accounts' included.
    ['/finance', 'the teacher', USERS.teacher, '/finance', 'Bu sayfaya erişim izniniz bulunmuyor'],
    ['/homework', 'the accountant', USERS.accountant, '/homework', 'Bu sayfaya erişim izniniz bulunmuyor'],
  ])('sends %s for %s to the first page allowed, or shows the not-allowed card', async (address, _who, user, landing, shown) => {
    const page = await browser.page();
    await signInAt(page, appUrl, user);
    await page.goto(`${appUrl}${address}`);
    await heading(page, shown).waitFor();
    expect(pathOf(page)).toBe(landing);
  });

  it('sends an unknown address to the not-found page', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}/boyle/bir/sayfa/yok`);
    await heading(page, 'Sayfa Bulunamadı').waitFor();
    expect(pathOf(page)).toBe('/error/404');
    await page.goto(`${appUrl}/error/500`);
    await heading(page, 'Sistem Hatası').waitFor();
  });

  it('follows fixed redirects and shows the placeholder card for pages still to come', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}/employees`);
    await page.waitForURL((url) => url.pathname === '/employees/lists');
    await heading(page, 'Personel Yönetimi').waitFor();
    await page.goto(`${appUrl}/stock/eski/adres`);
    await page.waitForURL((url) => url.pathname === '/stock/items');
    await heading(page, 'Bu sayfa taşınıyor').waitFor();
  });

  it('keeps a visitor without a session on the sign-in page, remembering where he was going', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/users`);
    await page.getByRole('button', { name: 'İleri' }).waitFor();
    expect(pathOf(page)).toBe('/auth/login');
    await page.goto(`${appUrl}/privacy-and-security`);
    await heading(page, 'Gizlilik ve Güvenlik Politikası').waitFor();
    expect(pathOf(page)).toBe('/privacy-and-security');
  });

  it('scrolls a new page to the top and offers "Yukarı çık" once scrolled', async () => {
    const page = await browser.page({ viewport: { width: 1280, height: 600 } });
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}/reports/user`);
    await heading(page, 'Bu sayfa taşınıyor').waitFor();
    // The default layout scrolls its content element; make the page long enough to scroll.
    const scrolled = () => page.evaluate(() => document.querySelector('[data-scroll-container]')?.scrollTop ?? -1);
    await page.evaluate(() => {
      const container = document.querySelector<HTMLElement>('[data-scroll-container]')!;
      container.append(Object.assign(document.createElement('div'), { style: 'height: 4000px' }));
      container.scrollTop = 1200;
    });
    await page.getByRole('button', { name: 'Yukarı çık' }).click();
    await expect.poll(scrolled).toBe(0);
    await page.evaluate(() => (document.querySelector('[data-scroll-container]')!.scrollTop = 900));
    await page.evaluate(() => {
      history.pushState(null, '', '/reports/exam');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await heading(page, 'Bu sayfa taşınıyor').waitFor();
    await expect.poll(scrolled).toBe(0);
  });

  it('scrolls to the element a fragment names once it appears, below the sticky header', async () => {
    const page = await browser.page({ viewport: { width: 1280, height: 600 } });
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}/reports/user`);
    await heading(page, 'Bu sayfa taşınıyor').waitFor();
    await page.evaluate(() => {
      document.documentElement.style.setProperty('--app-sticky-top', '40px');
      history.pushState(null, '', '/reports/exam#%C3%B6zet');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await heading(page, 'Bu sayfa taşınıyor').waitFor();
    // The target arrives later, as a page's data would.
    await page.waitForTimeout(300);
    const offset = await page.evaluate(() => {
      const container = document.querySelector<HTMLElement>('[data-scroll-container]')!;
      container.append(Object.assign(document.createElement('div'), { style: 'height: 1500px' }));
      const target = Object.assign(document.createElement('section'), { id: 'özet', style: 'height: 3000px' });
      container.append(target);
      return target.getBoundingClientRect().top - container.getBoundingClientRect().top;
    });
    await expect
      .poll(() => page.evaluate(() => document.querySelector('[data-scroll-container]')?.scrollTop ?? -1))
      .toBe(Math.round(offset - 40));
  });
});
