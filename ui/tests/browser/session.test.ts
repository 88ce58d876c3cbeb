import type { Page, Request } from 'playwright-core';
import { rmSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { useBrowser } from './fixtures';
import { buildUi, sandboxAvailable, serveStatic, startSandbox, type Sandbox, type StaticServer } from './harness';
import { newestCode, revokeTokens, sendRegistrationCode, setMaintenance, signInAt, storedSession, submitSignIn, USERS } from './session-steps';
import { toastShown } from './page-steps';

const browser = useBrowser();

// This file reads the sandbox's outbox, so it runs its own sandbox and a build pointed at it.
let sandbox: Sandbox;
let app: StaticServer;
let appUrl: string;
let buildDir: string;

const pathOf = (page: Page) => new URL(page.url()).pathname;

describe.skipIf(!sandboxAvailable())('session and sign-in against the sandbox', () => {
  beforeAll(async () => {
    sandbox = await startSandbox();
    // A folder of this run's own: a build of another run would point at another sandbox.
    buildDir = await buildUi({
      name: `browser-session-${process.pid}`,
      settings: { API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl },
    });
    app = await serveStatic(buildDir);
    appUrl = app.url;
  }, 180_000);

  afterAll(async () => {
    await app?.close();
    await sandbox?.stop();
    if (buildDir) rmSync(buildDir, { recursive: true, force: true });
  });

  it('signs in and lands on "/" (the dashboard), storing a version-1 record and showing no token', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/login`);
    await submitSignIn(page, { email: '  YONETICI@demo.tarvona.test ', password: USERS.admin.password });
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
    const record = await storedSession(page);
    expect(record?.v).toBe(1);
    const shown = await page.locator('body').innerText();
    expect(shown).not.toContain(record!.tokens.access.token);
    expect(browser.consoleErrors.join('\n')).not.toContain(record!.tokens.access.token);
  });

  it('shows the service\'s message for a wrong password as a toast and keeps the form', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/login`);
    await submitSignIn(page, { email: USERS.admin.email, password: 'Yanlis.Sifre1' });
    await toastShown(page, 'Email adresi veya şifre hatalı.');
    expect(pathOf(page)).toBe('/auth/login');
    expect(await page.getByLabel('Email').inputValue()).toBe(USERS.admin.email);
    expect(await page.getByLabel('Şifre', { exact: true }).inputValue()).toBe('Yanlis.Sifre1');
    expect(await storedSession(page)).toBeNull();
  });

  it('signs in from credentials in the address once, removing them from it', async () => {
    const page = await browser.page();
    const query = new URLSearchParams({ email: USERS.admin.email, passwod: USERS.admin.password });
    await page.goto(`${appUrl}/auth/login?${query}`);
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
    expect(new URL(page.url()).search).toBe('');
    await page.goBack();
    expect(new URL(page.url()).search).not.toContain('passwod');
  });

  it('validates a field once it was left, then at every change', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/login`);
    const email = page.getByLabel('Email');
    await email.fill('ayse');
    expect(await page.getByText('Geçersiz email adresi girdiniz').count()).toBe(0);
    await email.blur();
    await page.getByText('Geçersiz email adresi girdiniz').waitFor();
    await email.fill('');
    await page.getByText('Email adresi zorunludur').waitFor();
    await email.fill('ayse@kurum.com');
    await page.getByText('Email adresi zorunludur').waitFor({ state: 'detached' });
  });

  it('asks for the e-mailed code of a two-factor user and signs in with it', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/login`);
    await submitSignIn(page, USERS.twoFactor);
    await page.getByRole('heading', { name: 'İki Faktörlü Doğrulama' }).waitFor();
    expect(await storedSession(page)).toBeNull();
    const code = newestCode(sandbox.dataDir, USERS.twoFactor.email, 'two-factor');
    expect(code).toMatch(/^\d{6}$/);
    await page.getByRole('button', { name: 'Devam Et' }).click();
    await page.getByText('Doğrulama kodunu belirtin.').waitFor();
    await page.getByLabel('Doğrulama Kodu 1. hane').fill(code!);
    await page.getByRole('button', { name: 'Devam Et' }).click();
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
  });

  it('sends the two-factor page, opened directly, to the sign-in page', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/two-factor`);
    await page.getByRole('button', { name: 'İleri' }).waitFor();
    expect(pathOf(page)).toBe('/auth/login');
  });

  it('returns to a deep page whose stored session was revoked, after the next sign-in (no toast while restoring)', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.admin);
    const record = await storedSession(page);
    await revokeTokens(sandbox.apiUrl, record!.tokens.refresh.token);
    await page.goto(`${appUrl}/reports/user?sayfa=2#ozet`);
    await page.getByRole('button', { name: 'İleri' }).waitFor();
    expect(pathOf(page)).toBe('/auth/login');
    expect(await storedSession(page)).toBeNull();
    await page.waitForTimeout(300);
    expect(await page.locator('[data-sonner-toast]').count()).toBe(0);
    await submitSignIn(page, USERS.admin);
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    const url = new URL(page.url());
    expect(`${url.pathname}${url.search}${url.hash}`).toBe('/reports/user?sayfa=2#ozet');
  });

  it('ends a session whose token is rejected in use with one "session-expired" toast; maintenance sign-out then lands on "/"', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.accountant);
    await setMaintenance(sandbox.apiUrl, USERS.admin, true);
    try {
      await page.goto(`${appUrl}/finance/banks`);
      await page.getByRole('heading', { name: 'Bakım Çalışması!' }).waitFor();
      const record = await storedSession(page);
      await revokeTokens(sandbox.apiUrl, record!.tokens.refresh.token);
      await page.getByRole('button', { name: 'Sayfayı Yenile' }).click();
      await toastShown(page, 'Oturumunuzun süresi doldu');
      expect(await page.locator('[data-sonner-toast]').count()).toBe(1);
      expect(pathOf(page)).toBe('/auth/login');

      // Signing in again returns to the bank list (still under maintenance); signing out from there starts over on "/".
      await submitSignIn(page, USERS.accountant);
      await page.getByRole('heading', { name: 'Bakım Çalışması!' }).waitFor();
      expect(pathOf(page)).toBe('/finance/banks');
      await page.getByRole('button', { name: 'Çıkış Yap' }).click();
      await page.getByRole('button', { name: 'İleri' }).waitFor();
      expect(await storedSession(page)).toBeNull();
    } finally {
      await setMaintenance(sandbox.apiUrl, USERS.admin, false);
    }
    // The accountant holds no dashboard key: "/" leads to the dashboard's not-allowed card.
    await submitSignIn(page, USERS.accountant);
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
  });

  it('shows the panel again once "Sayfayı Yenile" reads a user whose institution left maintenance', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.admin);
    await setMaintenance(sandbox.apiUrl, USERS.admin, true);
    try {
      await page.reload();
      await page.getByRole('heading', { name: 'Bakım Çalışması!' }).waitFor();
      expect(await page.getByText('Web sitemizde güncelleme ve bakım çalışması yapılıyor.', { exact: false }).count()).toBe(1);
    } finally {
      await setMaintenance(sandbox.apiUrl, USERS.admin, false);
    }
    await page.getByRole('button', { name: 'Sayfayı Yenile' }).click();
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
  });

  it('signs out from a deep page through /logout and starts on "/" after the next sign-in', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.admin);
    await page.goto(`${appUrl}/reports/user`);
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    // An in-app navigation, as the "Çıkış" entry of the user menu does.
    await page.evaluate(() => {
      history.pushState(null, '', '/logout');
      dispatchEvent(new PopStateEvent('popstate'));
    });
    await page.getByRole('button', { name: 'İleri' }).waitFor();
    expect(await storedSession(page)).toBeNull();
    await submitSignIn(page, USERS.admin);
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(pathOf(page)).toBe('/dashboard');
  });

  it('resets a forgotten password with the e-mailed code, then signs in with the new one', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/forgot-password`);
    await page.getByLabel('Email').fill(USERS.teacher.email);
    await page.getByRole('button', { name: 'Gönder' }).click();
    await toastShown(page, 'Şifre sıfırlama bağlantısı email adresinize gönderildi.');
    await page.getByText('Email adresinize gönderilen doğrulama kodunu girin.').waitFor();
    const code = newestCode(sandbox.dataDir, USERS.teacher.email, 'password-reset');
    await page.getByLabel('Doğrulama Kodu 1. hane').fill(code!);
    await page.getByLabel('Şifre', { exact: true }).fill('zayif');
    await page.getByRole('button', { name: 'Sıfırla' }).click();
    await page.getByText('8 Karakter, Bir Büyük Harf, Bir Küçük Harf, Bir Sayı ve Bir Özel Durum Karakteri İçermelidir').waitFor();
    await page.getByLabel('Şifre', { exact: true }).fill('Yeni.Sifre42');
    await page.getByRole('button', { name: 'Sıfırla' }).click();
    await toastShown(page, 'Şifreniz başarıyla sıfırlandı.');
    await page.getByRole('button', { name: 'İleri' }).waitFor();
    await submitSignIn(page, { email: USERS.teacher.email, password: 'Yeni.Sifre42' });
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
  });

  it('registers an institution in four steps; a second "Kaydol" click sends nothing', async () => {
    const page = await browser.page();
    const creates: Request[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && request.url().endsWith('/company/create')) creates.push(request);
    });
    await page.goto(`${appUrl}/auth/registration`);
    const next = page.getByRole('button', { name: 'İlerle' });

    await next.click();
    await page.getByText('İletişim için adınızı belirtin.').waitFor();
    await page.getByLabel('Adınız', { exact: true }).fill('Deniz');
    await page.getByLabel('Soyadınız').fill('Kaya');
    await page.getByLabel('Telefon Numarası').fill('5321234567');
    expect(await page.getByLabel('Telefon Numarası').inputValue()).toBe('(532) 123-4567');
    await page.getByLabel('Email').fill('deniz@yeni-kurum.test');
    await next.click();

    await page.getByLabel('Kurum Adı').fill('Yeni Kurum Koleji');
    await page.getByLabel('Vergi No.').fill('123456789');
    await next.click();
    await page.getByText('Minimum 10 karakter girin').waitFor();
    await page.getByLabel('Vergi No.').fill('0000000000');
    await page.getByText('Geçerli bir vergi kimlik numarası girin; numara GİB kontrol hanesiyle uyuşmuyor.').waitFor();
    await page.getByLabel('Vergi No.').fill('12345678-90');
    expect(await page.getByLabel('Vergi No.').inputValue()).toBe('1234567890');
    await next.click();

    await page.getByLabel('Şifre', { exact: true }).fill('Guclu.Sifre1');
    await page.getByRole('switch', { name: 'Davet kodunuz var mı?' }).check();
    await next.click();
    await page.getByText('Lütfen davet kodunuzu girin.').waitFor();
    await page.getByLabel('Davet Kodunuz', { exact: true }).fill('DAVET20261');
    await next.click();

    await page.getByText('(532) 123-4567 numaralı cep telefonunuza').waitFor();
    await sendRegistrationCode(page);
    await page.getByRole('button', { name: /Kodu yeniden gönder \(\d+ sn\)/ }).waitFor();
    expect(await page.getByRole('button', { name: /Kodu yeniden gönder/ }).isDisabled()).toBe(true);
    const code = newestCode(sandbox.dataDir, '5321234567', 'registration');
    await page.getByLabel('Doğrulama Kodu').fill(code!);

    const register = page.getByRole('button', { name: 'Kaydol' });
    await register.dblclick();
    await toastShown(page, 'Kaydınız tamamlandı, Tarvona ailesine hoş geldiniz!');
    await page.getByRole('heading', { name: 'Bu sayfa taşınıyor' }).waitFor();
    expect(creates).toHaveLength(1);
    expect(creates[0]!.postDataJSON()).toMatchObject({ tax_number: 1234567890, email: 'deniz@yeni-kurum.test', invitation_code: 'DAVET20261' });
    expect(creates[0]!.postDataJSON()).not.toHaveProperty('company_fax');
  });

  it('points a refusal of the registration at its field and step', async () => {
    const page = await browser.page();
    await page.goto(`${appUrl}/auth/registration`);
    const next = page.getByRole('button', { name: 'İlerle' });
    await page.getByLabel('Adınız', { exact: true }).fill('Ayşe');
    await page.getByLabel('Soyadınız').fill('Yılmaz');
    await page.getByLabel('Telefon Numarası').fill('5551112233');
    await page.getByLabel('Email').fill(USERS.admin.email);
    await next.click();
    await page.getByLabel('Kurum Adı').fill('İkinci Kurum');
    await page.getByLabel('Vergi No.').fill('1234567890');
    await next.click();
    await page.getByLabel('Şifre', { exact: true }).fill('Guclu.Sifre1');
    await next.click();
    await sendRegistrationCode(page);
    await page.getByLabel('Doğrulama Kodu').fill(newestCode(sandbox.dataDir, '5551112233', 'registration')!);
    await page.getByRole('button', { name: 'Kaydol' }).click();
    const alert = page.getByRole('alert').filter({ hasText: 'zaten mevcut' });
    await alert.waitFor();
    expect(await alert.innerText()).toContain('Bu e-posta adresiyle daha önce kayıt oluşturulmuş olabilir.');
    await alert.getByRole('link', { name: 'şifrenizi sıfırlayın' }).waitFor();
    for (let i = 0; i < 3; i++) await page.getByRole('button', { name: 'Geri' }).click();
    expect(await page.getByText('Bu email adresiyle kayıtlı bir hesap zaten mevcut.').count()).toBe(1);
  });
});
