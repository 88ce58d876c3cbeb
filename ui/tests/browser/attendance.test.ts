import { rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { request } from 'node:http';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parseSpreadsheet } from '@/components/app/spreadsheet-import/core/workbook';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { buildUi, sandboxAvailable, serveStatic, startSandbox, type Sandbox, type StaticServer } from './harness';
import { serviceCaller, USERS } from './session-steps';
import { posts, row, toast, toastShown } from './page-steps';

// These tests add students and taps and need the stand-in card reader: a sandbox and a build of their own,
// so the shared demo's lists stay as the other files expect them.
let sandbox: Sandbox | undefined;
let app: StaticServer | undefined;
let appUrl = '';
let buildDir = '';

beforeAll(async () => {
  sandbox = await startSandbox({ reader: true });
  buildDir = await buildUi({
    name: `browser-attendance-${process.pid}`,
    settings: { FEATURE_TOUR: 'false', API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl },
  });
  app = await serveStatic(buildDir);
  appUrl = app.url;
}, 240_000);

afterAll(async () => {
  await app?.close();
  await sandbox?.stop();
  if (buildDir) rmSync(buildDir, { recursive: true, force: true });
});

// Every reader's `.local` name reaches the stand-in reader, as the school's network would.
const browser = useBrowser({ args: () => [`--host-resolver-rules=MAP *.local ${new URL(sandbox!.readerUrl!).host}`] });
const wide = { viewport: { width: 1366, height: 900 } };
const typedDay = (day: string) => day.split('-').reverse().join('.');

interface Notice {
  channel: string;
  to: string;
  text: string;
}

/** A class and branch of the test's own with six students: one parent on the mobile application, one without credits left. */
async function service() {
  const { call: request } = await serviceCaller(sandbox!.apiUrl, USERS.admin);
  const call = <T>(path: string, body: object) => request<T>('POST', path, body);
  const tag = Math.random().toString(36).slice(2, 7);
  const className = `Yoklama ${tag}`;
  const { id: classId } = await call<{ id: number }>('/classes/create', { classes_id: 1, name: className });
  const { id: branch } = await call<{ id: number }>('/classesBranch/create', { classes_branch_id: 1, classes_id: classId, name: 'A' });
  const names = ['Ayla Mobil', 'Berk Hakkı', 'Cem Deniz', 'Dilek Su', 'Emre Taş', 'Fulya Ak'];
  const students: { id: number; name: string; phone: string }[] = [];
  for (const [i, name] of names.entries()) {
    const phone = `5${String(Math.floor(Math.random() * 1e8)).padStart(8, '0')}${i}`;
    const extra = i === 0 ? { push_token: `push-${tag}` } : i === 1 ? { lessons: 0 } : {};
    const { id } = await call<{ id: number }>('/sandbox/examination/student', { company_id: 1, classes_branch: branch, name_lastname: name, parent_phone: phone, ...extra });
    students.push({ id, name, phone });
  }
  return {
    branchLabel: `${className} - A`,
    branch,
    students,
    token: `push-${tag}`,
    notices: async () => (await call<Notice[]>('/sandbox/examination/notices', { company_id: 1 })).filter((n) => n.to === `push-${tag}` || students.some((s) => s.phone === n.to)),
    past: (day: string) =>
      call<{ results: { examination_count: number; income_count: number }[] }>('/examination/late-list', {
        company_id: 1, page: 1, limit: 10, sortBy: 'desc', classes_branch: branch, examination_date: day,
      }),
    finish: (day: string, ids: number[]) =>
      call('/examination/add', {
        company_id: 1, participants: false, classes_branch: branch,
        examination_info: ids.map((id) => ({ registration_id: id, examination_date: day, send_notification: false })),
      }),
  };
}

async function openRollCall(page: Page) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/lessons/examination');
}

async function loadDay(page: Page, branchLabel: string, day: string) {
  const form = page.getByRole('form', { name: 'Yoklama filtresi' });
  await pickBranch(page, form.getByLabel('Şube', { exact: true }), branchLabel);
  await form.getByLabel('Tarih', { exact: true }).fill(typedDay(day));
  await form.getByRole('button', { name: 'Filtrele' }).click();
  await page.locator('[data-roll-call]').waitFor();
}

/** Long option lists render only what is in view: search for the branch first. */
async function pickBranch(page: Page, field: Locator, label: string) {
  await field.click();
  const list = page.getByRole('listbox');
  await page.locator('[data-radix-popper-content-wrapper] input').fill(label.split(' - ')[0]!);
  await list.getByRole('option', { name: label, exact: true }).click();
}

/** Three row actions sit behind the row's menu. */
async function rowAction(page: Page, line: Locator, label: string) {
  await line.getByRole('button', { name: 'İşlemler' }).click();
  await page.getByRole('menuitem', { name: label }).click();
}

const studentRow = (page: Page, id: number) => page.locator(`[data-roll-call] tr[data-student="${id}"]`);

describe.skipIf(!sandboxAvailable())('roll call against the sandbox', () => {
  it('finishes with two notices off (the outbox agrees) and locks the written rows on reload', async () => {
    const api = await service();
    const [mobile, spent, ...plain] = api.students;
    const day = '2026-12-14';
    const page = await browser.page(wide);
    await openRollCall(page);
    await page.getByRole('form', { name: 'Yoklama filtresi' }).getByRole('button', { name: 'Filtrele' }).click();
    await page.getByText('Lütfen şube belirtin').waitFor();
    await loadDay(page, api.branchLabel, day);

    await studentRow(page, spent!.id).getByText('Ders hakkı bulunmuyor').waitFor();
    expect(await studentRow(page, spent!.id).getByRole('checkbox').isDisabled()).toBe(true);
    expect(await studentRow(page, mobile!.id).getByRole('cell', { name: 'Mobil', exact: true }).count()).toBe(1);
    await page.getByRole('checkbox', { name: 'Tümünü seç' }).click();
    await studentRow(page, plain[0]!.id).getByRole('switch').click();
    await studentRow(page, plain[1]!.id).getByRole('switch').click();
    const footer = page.locator('[data-roll-call-footer]');
    await footer.getByText('5 Öğrenci seçildi.').waitFor();
    await footer.getByText('3 öğrenciye bildirim gönderilecek.').waitFor();

    const adds = posts(page, '/examination/add');
    await footer.getByRole('button', { name: "Yoklama'yı Bitir" }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText('öğrenci için yoklama kaydedilecek').waitFor();
    await confirm.getByRole('button', { name: "Yoklama'yı Bitir" }).click();
    await toastShown(page, 'Yoklama başarıyla alındı.');
    await page.locator('[data-roll-call]').waitFor({ state: 'detached' });

    const sent = adds[0]!.postDataJSON() as { participants: boolean; examination_info: { registration_id: number; send_notification: boolean; token?: string }[] };
    expect(sent.participants).toBe(false);
    expect(sent.examination_info.filter((e) => !e.send_notification).map((e) => e.registration_id).sort()).toEqual([plain[0]!.id, plain[1]!.id].sort());
    const notices = await api.notices();
    expect(notices.map((n) => [n.channel, n.to]).sort()).toEqual(
      [['push', api.token], ['sms', plain[2]!.phone], ['sms', plain[3]!.phone]].sort(),
    );

    await loadDay(page, api.branchLabel, day);
    await page.getByText('Alınan yoklamada 5 öğrenci yok yazıldı.', { exact: false }).waitFor();
    const written = studentRow(page, plain[0]!.id);
    expect(await written.getByRole('checkbox').isDisabled()).toBe(true);
    expect(await written.getByRole('switch').isDisabled()).toBe(true);
    expect(await written.locator('.font-bold').count()).toBe(1);
    expect(await page.getByRole('checkbox', { name: 'Tümünü seç' }).isDisabled()).toBe(true);
  });

  it('with the participants switch the chosen rows are those who attended', async () => {
    const api = await service();
    const attended = api.students[2]!;
    const day = '2026-12-15';
    const page = await browser.page(wide);
    await openRollCall(page);
    await loadDay(page, api.branchLabel, day);
    await page.getByRole('switch', { name: 'Katılım Sağlayan Öğrencileri Seçmek İstiyorum' }).click();
    await studentRow(page, attended.id).getByRole('checkbox').click();
    await studentRow(page, attended.id).getByRole('switch').click();
    await page.locator('[data-roll-call-footer]').getByRole('button', { name: "Yoklama'yı Bitir" }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: "Yoklama'yı Bitir" }).click();
    await toastShown(page, 'Yoklama başarıyla alındı.');
    const past = await api.past(day);
    expect([past.results[0]!.income_count, past.results[0]!.examination_count]).toEqual([1, api.students.length - 1]);
    expect(await api.notices()).toEqual([]);
  });

  it('edits a past roll call (two ticked, one unticked) and deletes it', async () => {
    const api = await service();
    const [a, , , d, e, f] = api.students;
    const day = '2026-12-16';
    await api.finish(day, [a!.id, d!.id]);
    const page = await browser.page(wide);
    await openRollCall(page);
    await page.getByRole('tab', { name: 'Geçmiş Yoklamalar' }).click();
    await pickBranch(page, page.getByRole('search').getByLabel('Şube', { exact: true }), api.branchLabel);
    await page.getByRole('search').getByRole('button', { name: 'Filtrele' }).click();
    const line = row(page, '16.12.2026');
    await line.waitFor();
    await rowAction(page, line, 'Detay');
    const detail = page.getByRole('dialog', { name: '16.12.2026 Tarihli Yoklama Detayları' });
    expect(await detail.locator(`a[href="tel:+90${a!.phone}"]`).count()).toBe(1);
    await page.keyboard.press('Escape');

    await rowAction(page, line, 'Düzenle');
    const edit = page.getByRole('dialog', { name: '16.12.2026 Tarihli Yoklama Düzenleme' });
    await edit.getByRole('checkbox', { name: `${a!.name} yok` }).click();
    await edit.getByRole('checkbox', { name: `${e!.name} yok` }).click();
    await edit.getByRole('checkbox', { name: `${f!.name} yok` }).click();
    await edit.getByText('2 öğrenci yok yazılacak, 1 öğrencinin yok kaydı kaldırılacak.').waitFor();
    expect(await edit.locator('tr[data-changed]').count()).toBe(3);
    const updates = posts(page, '/examination/update');
    await edit.getByRole('button', { name: 'Kaydet' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Yoklama güncellendi (2 eklendi, 1 kaldırıldı).');
    const sent = updates[0]!.postDataJSON() as { absent_registration_ids: number[]; send_notification: boolean };
    expect(sent.absent_registration_ids.sort()).toEqual([d!.id, e!.id, f!.id].sort());
    expect((await api.notices()).length).toBe(2);

    await rowAction(page, line, 'Sil');
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText('Bu tarihte yok yazılan').waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Yoklama başarıyla silindi.');
    await line.waitFor({ state: 'detached' });
  });

  it('lists absences over a span after checking the filter', async () => {
    const api = await service();
    const absent = api.students[3]!;
    await api.finish('2026-12-07', [absent.id]);
    await api.finish('2026-12-08', [absent.id, api.students[4]!.id]);
    const page = await browser.page(wide);
    await openRollCall(page);
    await page.getByRole('tab', { name: 'Devamsızlıklar' }).click();
    const form = page.getByRole('form', { name: 'Devamsızlık filtresi' });
    await pickBranch(page, form.getByLabel('Şube', { exact: true }), api.branchLabel);
    await form.getByLabel('Yoklama Başlangıç Tarihi', { exact: true }).fill('09.12.2026');
    await form.getByLabel('Yoklama Bitiş Tarihi', { exact: true }).fill('01.12.2026');
    await form.getByRole('button', { name: 'Filtrele' }).click();
    await form.getByText('Bitiş tarihi başlangıç tarihinden önce olamaz').waitFor();
    await form.getByLabel('Yoklama Başlangıç Tarihi', { exact: true }).fill('01.12.2026');
    await form.getByLabel('Yoklama Bitiş Tarihi', { exact: true }).fill('09.12.2026');
    await form.getByLabel('Minimum Devamsızlık Sayısı', { exact: true }).fill('2');
    await form.getByRole('button', { name: 'Filtrele' }).click();
    const line = row(page, absent.name);
    await line.waitFor();
    expect(await page.getByRole('row').filter({ hasText: api.students[4]!.name }).count()).toBe(0);
    await line.getByRole('button', { name: 'Günler (2)' }).click();
    await page.getByRole('list', { name: 'Devamsızlık Günleri' }).getByText('08.12.2026').waitFor();

    await page.getByRole('tab', { name: 'Yoklama', exact: true }).click();
    await page.getByRole('tab', { name: 'Devamsızlıklar' }).click();
    expect(await row(page, absent.name).count()).toBe(0);
  });
});

/** A test aid of the stand-in reader, addressed by the reader's network name. */
function atReader(mdns: string, path: string, body: object = {}): Promise<{ status: number; body: unknown }> {
  const reader = new URL(sandbox!.readerUrl!);
  return new Promise((resolve, reject) => {
    const req = request(
      { host: reader.hostname, port: reader.port, method: 'POST', path, headers: { host: mdns, 'content-type': 'application/json' } },
      (res) => {
        let text = '';
        res.on('data', (chunk) => (text += chunk));
        res.on('end', () => resolve({ status: res.statusCode ?? 0, body: text ? JSON.parse(text) : null }));
      },
    );
    req.on('error', reject);
    req.end(JSON.stringify(body));
  });
}

const GATE = 'tarvona-giris.local';

async function openGate(page: Page) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/device-operations/my-devices');
  await row(page, 'Ana Giriş Turnikesi').getByRole('button', { name: 'Detaylar' }).click();
  await page.getByRole('heading', { name: 'Ana Giriş Turnikesi' }).waitFor();
}

async function setting(page: Page, label: string) {
  await page.getByRole('button', { name: 'Ayarlar' }).click();
  await page.getByRole('menuitem', { name: label }).click();
}

describe.skipIf(!sandboxAvailable())('card readers against the sandbox and the stand-in reader', () => {
  it('shows a reader, its tap history by tab, and saves the report', async () => {
    const page = await browser.page(wide);
    await openGate(page);
    await page.getByRole('tab', { name: /Öğrenci Kart Geçmişi/ }).getByText('20').waitFor();
    await page.getByRole('tab', { name: /Personel Kart Geçmişi/ }).getByText('10').waitFor();
    expect(await page.getByRole('row').filter({ hasText: 'Öğrenci Kartı' }).count()).toBe(10);

    await page.getByRole('button', { name: 'Excel Raporu' }).click();
    await toastShown(page, 'Lütfen başlangıç ve bitiş tarihlerini seçin');
    const today = new Date();
    const day = (d: Date) => `${String(d.getDate()).padStart(2, '0')}.${String(d.getMonth() + 1).padStart(2, '0')}.${d.getFullYear()}`;
    await page.getByLabel('Başlangıç', { exact: true }).fill(day(new Date(today.getTime() - 30 * 86_400_000)));
    await page.getByLabel('Bitiş', { exact: true }).fill(day(today));
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Excel Raporu' }).click()]);
    expect(download.suggestedFilename()).toMatch(/^device-detailed-report-\d{4}-\d{2}-\d{2}\.xlsx$/);
    const book = parseSpreadsheet(new Uint8Array(await readFile((await download.path())!)), { dateFormat: 'dd.MM.yyyy', parseRaw: false });
    const cells = await book.rows(book.sheets[0]!.name);
    expect(cells[0]).toEqual(['Adı Soyadı', 'Kişi', 'Kart Seri Numarası', 'Kart Tipi', 'Kart Okutma Tarihi']);
    expect(cells.length).toBe(1 + 30);
    await toastShown(page, 'Rapor başarıyla indirildi!');
  });

  it('identifies a card: the reader page opens, a tap in the countdown defines it, and the expiry returns to the form', async () => {
    const page = await browser.page(wide);
    await openGate(page);
    await setting(page, 'Kart Tanımla');
    const form = page.getByRole('dialog', { name: 'Kart Tanımla' });
    await form.getByRole('button', { name: 'Tanımla' }).click();
    await form.getByText('Öğrenci seçin.').waitFor();
    await form.getByLabel('Öğrenci', { exact: true }).click();
    await page.getByRole('listbox').getByRole('option').nth(1).click();
    const student = (await form.getByLabel('Öğrenci', { exact: true }).innerText()).trim();
    await form.getByRole('button', { name: 'Tanımla' }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText(`${student} için kart tanımlama başlatılacak.`).waitFor();
    const [popup] = await Promise.all([page.waitForEvent('popup'), confirm.getByRole('button', { name: 'Tanımla' }).click()]);
    await popup.waitForLoadState();
    expect(new URL(popup.url()).searchParams.get('employee_id')).toBe('undefined');
    expect(await popup.locator('#armed').innerText()).toBe(`${student} için kart bekleniyor. Kartı okutun.`);
    await popup.close();
    const countdown = page.getByRole('dialog', { name: 'Kartı Okutun' });
    await countdown.getByText(/Kalan Süre: (10|9) Saniye/).waitFor();
    expect(await atReader(GATE, '/sandbox/tap', { unique_key: 'E2E-CARD-1' })).toEqual({ status: 200, body: { result: 'defined', name: student } });

    await form.waitFor({ timeout: 15_000 });
    expect((await form.getByLabel('Öğrenci', { exact: true }).innerText()).trim()).toBe(student);
    await page.keyboard.press('Escape');

    await page.goto(`${appUrl}/device-operations/cards`);
    const card = row(page, 'E2E-CARD-1');
    await card.waitFor();
    await card.getByRole('button', { name: 'Sil' }).click();
    await page.getByRole('alertdialog').getByText(`${student} kişisinin tanımlı kartını silmek istiyor musunuz?`).waitFor();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Tanımlı kart başarıyla silindi.');
    await card.waitFor({ state: 'detached' });
  });

  it('updates with OK and ERROR replies, restarts, resets, and says a reader off the network is unreachable for 7 s', async () => {
    const page = await browser.page(wide);
    await openGate(page);
    const commands = posts(page, '/rfid/device/');
    for (const [reply, message, state] of [['OK', 'Cihaz yazılımı güncellendi.', 'done'], ['ERROR', 'Güncelleme dosyası indirilemedi.', 'error']] as const) {
      await atReader(GATE, '/sandbox/update-reply', { reply });
      await setting(page, 'Yazılım Güncelle');
      await page.getByRole('alertdialog').getByRole('button', { name: 'Güncelle' }).click();
      const dialog = page.getByRole('dialog', { name: 'Yazılım Güncelle' });
      await dialog.getByText('Güncelleniyor...').waitFor();
      await dialog.getByText(message).waitFor();
      expect(await dialog.getByRole('progressbar').getAttribute('data-state')).toBe(state);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
    }
    expect(commands[0]!.postData()).toBe('{}');
    expect(commands[0]!.headers()['access-control-allow-methods']).toBe('GET,PUT,POST,DELETE,PATCH,OPTIONS');
    expect(commands[0]!.url()).toBe(`http://${GATE}/rfid/device/update`);

    await setting(page, 'Yeniden Başlat');
    await page.getByRole('alertdialog').getByText('Cihaz Yeniden Başlatılacak').waitFor();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Yeniden Başlat' }).click();
    await toastShown(page, 'Cihazınız yeniden başlatıldı.');

    await atReader(GATE, '/sandbox/online');
    await setting(page, 'İnternet Ayarlarını Sıfırla');
    await page.getByRole('alertdialog').getByRole('button', { name: 'Sıfırla' }).click();
    await toastShown(page, 'Cihazınızın internet ayarları sıfırlandı.');

    // Reset: the reader is gone until set up again.
    await setting(page, 'Yeniden Başlat');
    await page.getByRole('alertdialog').getByRole('button', { name: 'Yeniden Başlat' }).click();
    const offline = toast(page, 'Cihazınız internete bağlı değil veya cihazınız ile aynı internete bağlı değilsiniz!');
    await offline.waitFor();
    await page.waitForTimeout(4_500);
    expect(await offline.count()).toBe(1);
    await offline.waitFor({ state: 'detached', timeout: 6_000 });
    await atReader(GATE, '/sandbox/online');
  });

  it('a reader on another network fails the update and closes its dialog', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/device-operations/my-devices');
    await row(page, 'Yemekhane Girişi').getByRole('button', { name: 'Detaylar' }).click();
    await setting(page, 'Yazılım Güncelle');
    await page.getByRole('alertdialog').getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Cihazınız internete bağlı değil veya cihazınız ile aynı internete bağlı değilsiniz!');
    expect(await page.getByRole('dialog', { name: 'Yazılım Güncelle' }).count()).toBe(0);
  });
});
