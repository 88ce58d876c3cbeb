import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { serviceSignIn, USERS } from './session-steps';
import { pickOption, posts, row, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

interface StandIn {
  decodeQr(png: Buffer): string;
  payloadOf(text: string): { webQrSocketId: string; uniqueKey: string; name: string };
  sheets(origin: string, token: string, count: number, identities?: string[]): Promise<Buffer[]>;
  runScanner(options: Record<string, unknown>): Promise<{ paired: boolean; refusal: string | null; sent: number; refused: number }>;
}
// The phone's stand-in lives with the sandbox; loaded by address so the UI's type check does not follow it.
const STANDIN = new URL('../../../sandbox/tools/scanner-standin.mjs', import.meta.url).href;
const standIn = () => import(/* @vite-ignore */ STANDIN) as Promise<StandIn>;

const origin = () => new URL(sandbox!.apiUrl).origin;
const QR = 'Mobil uygulama eşleştirme kodu';
const next = (page: Page) => page.getByRole('button', { name: 'Devam et' }).click();
const stepShown = (page: Page, title: string) => page.locator('section[data-step]:not([hidden])', { has: page.getByText(title, { exact: true }) }).waitFor();

async function adminToken() {
  return (await serviceSignIn(sandbox!.apiUrl, USERS.admin)).tokens.access.token;
}

async function identities(token: string, count: number): Promise<string[]> {
  const response = await fetch(`${sandbox!.apiUrl}/registration/certain/list?id=1&page=1&limit=${count}`, { headers: { authorization: `Bearer ${token}` } });
  return ((await response.json()) as { results: { identity: string }[] }).results.map((r) => r.identity);
}

async function setPace(token: string, delayMs: number) {
  await fetch(`${sandbox!.omrApiUrl}/sandbox/omr/reading-pace`, {
    method: 'POST', headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` }, body: JSON.stringify({ delay_ms: delayMs }),
  });
}

async function openWizard(name: string) {
  const page = await browser.page({ viewport: { width: 1366, height: 900 } });
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/general-exam/optical/exam-procedures');
  await page.getByText('Adım 1 / 4').waitFor();
  return { page, name };
}

/** Optical type, the name and the standard form: the scan step is shown. */
async function toScanStep(page: Page, name: string) {
  await page.getByRole('radio', { name: /Optik Okuyucu ile/ }).click();
  await page.getByText('Adım 1 / 5').waitFor();
  await next(page);
  await page.getByLabel('Sınav Adı').fill(name);
  await page.getByRole('radio', { name: 'Tarvona Standart Optik Form' }).click();
  await next(page);
  await stepShown(page, 'Nasıl Kullanılır ?');
}

const qrShot = async (page: Page) => {
  const code = page.getByRole('img', { name: QR });
  await code.waitFor();
  return code.screenshot();
};

const sheetCount = (page: Page) => page.getByRole('list', { name: 'Optikler' }).getByRole('img').count();

async function examRows(token: string, name: string) {
  const response = await fetch(`${sandbox!.omrApiUrl}/omr/exams/list?company_id=1&limit=100&exam_name=${encodeURIComponent(name)}`, { headers: { authorization: `Bearer ${token}` } });
  return ((await response.json()) as { results: { id: number; exam_state: string }[] }).results;
}

describe.skipIf(!sandbox)('optical readings against the sandbox', () => {
  it('reads an exam from the paired scanner: 30 sheets, the first checked, a key, one press, the list from "İşleniyor" to done', async () => {
    const { page } = await openWizard('Aralık Optik Denemesi');
    await toScanStep(page, 'Aralık Optik Denemesi');
    const token = await adminToken();
    const { runScanner } = await standIn();
    const scanned = await runScanner({
      origin: origin(), screenshot: await qrShot(page), email: USERS.admin.email, password: USERS.admin.password,
      sheetCount: 30, batch: 10, identities: await identities(token, 2),
    });
    expect(scanned).toMatchObject({ paired: true, sent: 30, refused: 0 });
    await expect.poll(() => sheetCount(page), { timeout: 60_000 }).toBe(30);
    await next(page);

    await stepShown(page, 'Cevap Anahtarı ve Kazanımlar');
    await page.getByRole('group', { name: 'Ders blokları' }).getByRole('button').first().click();
    for (let n = 1; n <= 5; n++) await page.getByRole('group', { name: `${n}. soru şıkları`, exact: true }).getByRole('button', { name: 'A', exact: true }).click();
    await next(page);

    await page.getByRole('button', { name: 'İlk Sayfayı Oku' }).click();
    const result = page.getByLabel('İlk sayfa sonucu');
    await result.getByText('Okuma temiz görünüyor. Sınavı başlatabilirsiniz.').waitFor({ timeout: 30_000 });
    expect(await result.getByText('Eşleşen öğrenci').locator('xpath=following-sibling::dd[1]').innerText()).not.toBe('bulunamadı');

    await setPace(token, 150);
    const starts = posts(page, '/omr/form/exam/reading');
    await page.getByRole('button', { name: 'Sınav Sonuçlarını Başlat' }).dblclick();
    await toastShown(page, 'Sınav okuma işleminiz başarıyla başlatıldı.');
    await page.waitForURL(/\/general-exam\/optical\/exams/);
    expect(starts).toHaveLength(1);
    await row(page, 'Aralık Optik Denemesi').getByText('İşleniyor').waitFor();
    await setPace(token, 0);
    // The list reads again every 10 s while a reading runs.
    await row(page, 'Aralık Optik Denemesi').getByText('Tamamlandı').waitFor({ timeout: 150_000 });
    expect(await examRows(token, 'Aralık Optik Denemesi')).toHaveLength(1);
  }, 240_000);

  it('ignores another company\'s scanner and sheets before our own code was scanned; takes dropped files', async () => {
    const { page } = await openWizard('Sınırlı Tarama');
    await toScanStep(page, 'Sınırlı Tarama');
    const token = await adminToken();
    const { runScanner, decodeQr, payloadOf, sheets } = await standIn();
    const shot = await qrShot(page);
    const stranger = await runScanner({ origin: origin(), screenshot: shot, email: USERS.admin.email, password: USERS.admin.password, sheetCount: 2, mode: 'other-company' });
    expect(stranger).toMatchObject({ paired: false, sent: 0, refused: 1 });
    expect(stranger.refusal).toContain('başka bir kuruma ait');

    // Pushed straight at our socket: a code with another key, then sheets while unpaired.
    const { webQrSocketId } = payloadOf(decodeQr(shot));
    const push = (event: string, data: unknown) =>
      fetch(`${sandbox!.omrApiUrl}/sandbox/socket/emit`, {
        method: 'POST', headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
        body: JSON.stringify({ socket_id: webQrSocketId, event, data }),
      });
    await push('listenWebQrCode', { uniqueKey: 'token_000000000000000000000000' });
    await push('webDocumentScannerImages', [{ path: 'uploads/yabanci.png', uri: 'http://127.0.0.1/yabanci.png' }]);
    // Give the page the events' time; they must change nothing.
    await page.waitForTimeout(1000);
    await page.getByRole('img', { name: QR }).waitFor();
    expect(await page.getByRole('list', { name: 'Optikler' }).count()).toBe(0);
    await next(page);
    await page.getByText('Lütfen en az 1 optik yükleyin.').waitFor();

    const files = (await sheets(origin(), token, 2)).map((buffer, i) => ({ name: `optik-${i + 1}.png`, mimeType: 'image/png', buffer }));
    await page.getByLabel('Taranmış optikler').setInputFiles(files);
    await expect.poll(() => sheetCount(page)).toBe(2);
    await page.getByRole('button', { name: 'Optiği kaldır: 1' }).click();
    await expect.poll(() => sheetCount(page)).toBe(1);
  }, 120_000);

  it('reads DAT/FMT files with the key they carry; a malformed DAT keeps the wizard on its info step; the exam is deleted', async () => {
    const token = await adminToken();
    const [identity] = await identities(token, 1);
    const fmt = 'adı soyadı;1;20;\ntc kimlik no;21;11;\nkitapçık türü;32;1;\ntürkçe;33;4;ABCD\nmatematik;37;4;ABCD\n';
    const line = (name: string, tc: string, answers: string) => `${name.padEnd(20)}${tc.padEnd(11)}A${answers}\n`;
    const dat = line('', '', 'ABCDDCBA') + line('AYŞE YILMAZ', identity!, 'ABCDDCBB') + line('OKUNMAYAN ADAY', '', 'AB  DC  ');
    const { page } = await openWizard('DAT Aralık');
    await next(page);
    await page.getByLabel('Sınav Adı').fill('DAT Aralık');
    const file = (name: string, text: string | Buffer) => ({ name, mimeType: 'text/plain', buffer: Buffer.isBuffer(text) ? text : Buffer.from(text) });
    await page.locator('input[type=file][accept=".dat"]').setInputFiles(file('sonuc.dat', Buffer.from([0x41, 0x00, 0x02, 0x0a])));
    await page.locator('input[type=file][accept=".fmt,.fmt.bldm"]').setInputFiles(file('sonuc.fmt', fmt));
    await next(page);
    await toastShown(page, 'DAT dosyası metin değil; optik okuyucunun ürettiği dosyayı seçin.');
    await stepShown(page, 'Temel Sınav Bilgileriniz');
    expect(await page.getByText('Adım 2 / 4').count()).toBe(1);

    await page.locator('input[type=file][accept=".dat"]').setInputFiles(file('sonuc.dat', dat));
    await next(page);
    await stepShown(page, 'Cevap Anahtarı ve Kazanımlar');
    await pickOption(page, page.getByLabel('Kitapçık Türü'), 'A');
    await page.getByRole('group', { name: 'Ders blokları' }).getByRole('button', { name: 'Türkçe' }).click();
    await expect.poll(() => page.getByRole('group', { name: '4. soru şıkları', exact: true }).getByRole('button', { pressed: true }).innerText()).toBe('D');
    await next(page);
    await page.getByText('Süreç hakkında bilgilendirme:').waitFor();
    expect(await page.getByRole('button', { name: 'İlk Sayfayı Oku' }).count()).toBe(0);
    await page.getByRole('button', { name: 'Sınav Sonuçlarını Başlat' }).click();
    await toastShown(page, 'Sınav okuma işleminiz başarıyla başlatıldı.');
    await row(page, 'DAT Aralık').getByText('Tamamlandı').waitFor({ timeout: 60_000 });
    expect(await row(page, 'DAT Aralık').getByRole('cell').nth(3).innerText()).toBe('1');

    await row(page, 'DAT Aralık').getByRole('button', { name: 'Sil' }).click();
    const dialog = page.getByRole('alertdialog', { name: 'Sınav Sil' });
    await dialog.getByText('Bu sınav koduyla okunan bütün sınavlar silinir; yayınlanmış sonuçlar velilerin mobil uygulamasından kaldırılır.').waitFor();
    await dialog.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınav başarıyla silindi.');
    await expect.poll(() => row(page, 'DAT Aralık').count()).toBe(0);
    expect(await examRows(token, 'DAT Aralık')).toHaveLength(0);
  }, 180_000);
});
