import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { posts, row, toastShown } from './page-steps';
import { serviceSignIn, USERS, type Credentials } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1440, height: 900 } };

async function open(page: Page, path: string, user: Credentials = USERS.admin) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, user, path);
}

/** The service side: the admin's calls. */
async function service() {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const call = async <T>(path: string, init: RequestInit = {}): Promise<T> => {
    const response = await fetch(`${sandbox!.apiUrl}${path}`, {
      ...init,
      headers: { authorization: `Bearer ${tokens.access.token}`, 'content-type': 'application/json', ...(init.headers ?? {}) },
    });
    const body = (await response.json()) as T;
    if (!response.ok) throw new Error(`${path}: ${response.status} ${JSON.stringify(body)}`);
    return body;
  };
  const post = <T>(path: string, body: object) => call<T>(path, { method: 'POST', body: JSON.stringify(body) });
  const load = () => call<Record<string, unknown> & { revision: string }>('/timetable/list-new?company_id=1');
  return {
    call,
    post,
    load,
    /** Saves a document over the current revision, as a colleague would. */
    saveOver: async (doc: Record<string, unknown>) => {
      const { revision } = await load();
      const { settings, timetables, teacher_settings } = doc;
      return post<{ revision: string }>('/timetable/create-new', { company_id: 1, base_revision: revision, settings, timetables, teacher_settings });
    },
    flags: (flags: { history?: boolean; notified?: boolean }) => post('/sandbox/timetable/flags', { company_id: 1, history: true, notified: true, ...flags }),
    documents: async () => (await call<{ results: { id: number; document: string | null; classes_branch: { name: string } | null }[] }>('/timetable/list?company_id=1&page=1&limit=50')).results,
  };
}

describe.skipIf(!sandbox)('timetable document list against the sandbox', () => {
  it('edits a row with a new file, keeping class and branch, then deletes it', async () => {
    const page = await browser.page(wide);
    await open(page, '/lessons/timetable');
    const line = row(page, '2');
    await line.getByRole('button', { name: 'Program' }).waitFor();
    const updates = posts(page, '/timetable/update');
    await line.getByRole('button', { name: 'Düzenle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Ders Programı Düzenle' });
    await dialog.getByRole('button', { name: 'Ders Programı' }).waitFor();
    await dialog.locator('input[type=file]').setInputFiles({ name: 'program.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4 yeni') });
    await dialog.getByRole('button', { name: 'Ders Programı' }).waitFor({ state: 'detached' });
    await dialog.getByRole('button', { name: 'Düzenle', exact: true }).click();
    await toastShown(page, 'Ders programı başarıyla güncellendi.');
    await dialog.waitFor({ state: 'detached' });
    expect(updates).toHaveLength(1);
    const stored = (await service()).documents();
    expect((await stored).find((d) => d.id === 2)).toMatchObject({ classes_branch: { name: '9-B' }, document: expect.stringContaining('/uploads/') });

    await line.getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText('Ders programını silmek istediğinize emin misiniz?').waitFor();
    await confirm.getByRole('button', { name: /Sil/ }).last().click();
    await toastShown(page, 'Ders programı başarıyla silindi.');
    await line.waitFor({ state: 'detached' });
  });
});

const tab = (page: Page, name: string) => page.getByRole('tablist', { name: 'Ders programı adımları' }).getByRole('tab', { name: new RegExp(`^${name.replace('.', '\\.')}`) });
const unsaved = (page: Page) => page.getByText('Kaydedilmemiş değişiklikler', { exact: true });

/** Opens the builder and waits for the editor. */
async function openBuilder(page: Page, user: Credentials = USERS.admin) {
  await open(page, '/lessons/timetable/create', user);
  await page.getByRole('tablist', { name: 'Ders programı adımları' }).waitFor();
}

/** An edit of this frame: Saturday becomes a work day. */
async function editWorkDays(page: Page) {
  await tab(page, '1. Genel Ayarlar').click();
  await page.getByRole('button', { name: 'Cumartesi' }).click();
  await unsaved(page).waitFor();
}

const confirmDialog = (page: Page) => page.getByRole('alertdialog');

describe.skipIf(!sandbox)('timetable builder against the sandbox', () => {
  it('opens the demo on the schedule with its clash, Çankaya on the settings', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await expect.poll(() => tab(page, '4. Program').getAttribute('aria-selected')).toBe('true');
    await tab(page, '4. Program').getByText('1 hata').waitFor();
    await page.getByText(/2 şubede birden derste/).waitFor();
    await page.getByRole('button', { name: 'Kullanıcı menüsü' }).click();
    await page.getByRole('menuitem', { name: 'Şubeler' }).click();
    await page.getByRole('menuitem', { name: 'Bilge Koleji Çankaya Şubesi' }).click();
    await page.waitForURL((url) => url.pathname === '/dashboard');
    await page.goto(`${appUrl}/lessons/timetable/create`);
    await page.getByRole('tablist', { name: 'Ders programı adımları' }).waitFor();
    expect(await tab(page, '1. Genel Ayarlar').getAttribute('aria-selected')).toBe('true');
  });

  it('shows the failure card and no editor when the stored document cannot be read', async () => {
    const page = await browser.page(wide);
    await page.route('**/timetable/list-new**', (route) => route.fulfill({ status: 500, contentType: 'application/json', body: '{"message":"x"}' }));
    await open(page, '/lessons/timetable/create');
    await page.getByText('Ders programı yüklenemedi').waitFor();
    expect(await page.getByRole('tablist').count()).toBe(0);
    await page.unroute('**/timetable/list-new**');
    await page.getByRole('button', { name: 'Tekrar Dene' }).click();
    await page.getByRole('tablist', { name: 'Ders programı adımları' }).waitFor();
  });

  it('tells what was mended in a legacy document', async () => {
    const api = await service();
    const demo = await api.load();
    // An older document: schedules without plans or work days.
    const timetables = (demo.timetables as { classId: string; section: string; schedule: unknown }[]).slice(0, 2);
    await api.saveOver({ settings: { classHours: (demo.settings as { classHours: unknown }).classHours }, timetables, teacher_settings: {} });
    try {
      const page = await browser.page(wide);
      await openBuilder(page);
      await page.getByText('Eski kayıt yeni düzene taşındı').waitFor();
      await page.getByText('2 şubenin ders planı mevcut programdan türetildi. Ders Planı adımında gözden geçirin.').waitFor();
      // Derived days open the settings step, waiting for confirmation.
      expect(await tab(page, '1. Genel Ayarlar').innerText()).toContain('onay bekliyor');
      await page.getByRole('button', { name: 'Anladım' }).click();
      await page.getByText('Eski kayıt yeni düzene taşındı').waitFor({ state: 'detached' });
      await page.getByRole('button', { name: 'Günler Doğru' }).click();
      expect(await tab(page, '1. Genel Ayarlar').innerText()).toContain('tamam');
    } finally {
      await api.saveOver(demo);
    }
  });

  it('undoes and redoes by keyboard, not with Alt held', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await editWorkDays(page);
    const saturday = page.getByRole('button', { name: 'Cumartesi' });
    expect(await saturday.getAttribute('aria-pressed')).toBe('true');
    await page.keyboard.press('Control+z');
    await unsaved(page).waitFor({ state: 'detached' });
    expect(await saturday.getAttribute('aria-pressed')).toBe('false');
    await page.keyboard.press('Control+Shift+Z');
    await unsaved(page).waitFor();
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+y');
    await unsaved(page).waitFor();
    // Alt held: nothing.
    await page.keyboard.press('Control+Alt+z');
    expect(await saturday.getAttribute('aria-pressed')).toBe('true');
  });

  it('asks before saving with errors (cancel keeps the changes), then saves after the notify question; with no schedule changed nobody is told', async () => {
    const api = await service();
    const demo = await api.load();
    const page = await browser.page(wide);
    await openBuilder(page);
    await editWorkDays(page);
    await page.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await confirmDialog(page).getByText('Hatalarla kaydedilsin mi?').waitFor();
    await confirmDialog(page).getByText('Programda 1 hata var (ör. öğretmen çakışması).', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Vazgeç' }).click();
    await unsaved(page).waitFor();
    expect((await api.load()).revision).toBe(demo.revision);

    await tab(page, '5. Kaydet ve Yazdır').click();
    await page.getByText('Kaydedilmemiş değişiklikler var.').waitFor();
    await page.getByLabel('Programı değişen şubelerin öğrenci ve velilerine bildirim gönder').click();
    await page.getByRole('button', { name: 'Ders Programını Kaydet' }).click();
    await confirmDialog(page).getByRole('button', { name: 'Yine de Kaydet' }).click();
    await confirmDialog(page).getByText('Bildirim gönderilsin mi?').waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Kaydet ve Bildirim Gönder' }).click();
    // Only the work days changed: no branch's schedule did, so nobody is told.
    await toastShown(page, 'Ders programı kaydedildi. Bildirim gönderilmedi: programı değişen şube ya da bildirim alabilecek hesap yok.');
    await unsaved(page).waitFor({ state: 'detached' });
    expect(await page.getByLabel('Programı değişen şubelerin öğrenci ve velilerine bildirim gönder').getAttribute('data-state')).toBe('unchecked');
    expect((await api.load()).settings).toMatchObject({ workDays: [0, 1, 2, 3, 4, 5] });
    await api.saveOver(demo);
  });

  it('closes saving after a colleague saved, until the latest is loaded', async () => {
    const api = await service();
    const demo = await api.load();
    const page = await browser.page(wide);
    await openBuilder(page);
    await editWorkDays(page);
    await api.saveOver(demo);
    const saves = posts(page, '/timetable/create-new');
    await page.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await confirmDialog(page).getByRole('button', { name: 'Yine de Kaydet' }).click();
    const dialog = page.getByRole('dialog', { name: 'Program başka biri tarafından kaydedildi' });
    await dialog.waitFor();
    await page.getByText('Kayıt kapalı: program başka biri tarafından kaydedildi').waitFor();
    await dialog.getByRole('button', { name: 'Kapat' }).first().click();
    // Still open for editing, closed for saving: "Kaydet" opens the dialog again without a request.
    await page.getByRole('button', { name: 'Cumartesi' }).click();
    await page.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await dialog.waitFor();
    expect(saves).toHaveLength(1);
    await dialog.getByRole('button', { name: 'Son Hâli Yükle' }).click();
    await confirmDialog(page).getByText('kaydedilmemiş değişiklikler SİLİNECEK').waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Son Hâli Yükle' }).click();
    await toastShown(page, 'Ders programının son hâli yüklendi');
    await page.getByText('Kayıt kapalı: program başka biri tarafından kaydedildi').waitFor({ state: 'detached' });
    await editWorkDays(page);
    await page.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await confirmDialog(page).getByRole('button', { name: 'Yine de Kaydet' }).click();
    await toastShown(page, 'Ders programı kaydedildi');
    await api.saveOver(demo);
  });

  it('restores an earlier version over unsaved changes after a louder question; hides the history the service lacks', async () => {
    const api = await service();
    const demo = await api.load();
    const page = await browser.page(wide);
    await openBuilder(page);
    await editWorkDays(page);
    await tab(page, '5. Kaydet ve Yazdır').click();
    const history = page.getByRole('region', { name: 'Geçmiş' });
    await history.getByRole('button', { name: 'Geri Yükle' }).first().click();
    await confirmDialog(page).getByText('Dikkat: bu ekranda kaydetmediğiniz değişiklikler var.', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Değişiklikleri Sil ve Geri Yükle' }).click();
    await toastShown(page, 'Seçilen sürüm geri yüklendi');
    await unsaved(page).waitFor({ state: 'detached' });

    await api.flags({ history: false });
    try {
      await page.reload();
      await tab(page, '5. Kaydet ve Yazdır').click();
      await page.getByRole('heading', { name: 'Yazdır' }).waitFor();
      expect(await page.getByRole('region', { name: 'Geçmiş' }).count()).toBe(0);
    } finally {
      await api.flags({});
      await api.saveOver(demo);
    }
  });

  it('opens read-only without an edit right, printing still works', async () => {
    const page = await browser.page(wide);
    await openBuilder(page, USERS.timetableViewer);
    await page.getByText('Ders programını yalnız görüntüleyebilirsiniz.', { exact: false }).waitFor();
    expect(await page.getByRole('button', { name: 'Kaydet', exact: true }).count()).toBe(0);
    await tab(page, '1. Genel Ayarlar').click();
    expect(await page.getByRole('button', { name: 'Cumartesi' }).isDisabled()).toBe(true);
    expect(await page.getByLabel('Derslik adı').first().isDisabled()).toBe(true);
    await tab(page, '2. Ders Planı').click();
    const plan = page.getByRole('table', { name: 'Ders planı' });
    // Readable, not editable.
    expect(await plan.getByLabel('Ders').first().inputValue()).toBe('Matematik');
    for (const control of [plan.getByLabel('Ders').first(), plan.getByLabel('Haftalık saat').first(), plan.getByLabel('Öğretmen').first(), page.getByRole('button', { name: 'Ders Ekle' }), page.getByRole('button', { name: 'Başka Şubeden Kopyala' })]) {
      expect(await control.isDisabled()).toBe(true);
    }
    await tab(page, '3. Öğretmenler').click();
    expect(await page.getByPlaceholder('Sınır yok').first().isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Hepsini Uygun Yap' }).isDisabled()).toBe(true);
    await tab(page, '5. Kaydet ve Yazdır').click();
    expect(await page.getByRole('button', { name: 'Ders Programını Kaydet' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Geri Yükle' }).count()).toBe(0);
    await page.getByRole('button', { name: 'Bütün Şubeleri Yazdır (12 sayfa)' }).waitFor();
  });

  it('asks before leaving with unsaved changes, on a link and on back', async () => {
    const page = await browser.page(wide);
    await open(page, '/lessons/timetable');
    await page.getByRole('button', { name: 'Ders Programı Oluştur' }).click();
    await page.getByRole('tablist', { name: 'Ders programı adımları' }).waitFor();
    await editWorkDays(page);
    await page.getByRole('link', { name: 'Sınıflar' }).first().click();
    await confirmDialog(page).getByText('Kaydedilmemiş değişiklikler var').waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Sayfada Kal' }).click();
    await unsaved(page).waitFor();
    expect(new URL(page.url()).pathname).toBe('/lessons/timetable/create');
    // Closing the window asks the page first: staying keeps the work.
    const asked = new Promise<string>((resolve) => page.once('dialog', (dialog) => void dialog.dismiss().then(() => resolve(dialog.type()))));
    await page.close({ runBeforeUnload: true });
    expect(await asked).toBe('beforeunload');
    expect(page.isClosed()).toBe(false);
    await unsaved(page).waitFor();
    await page.goBack();
    await confirmDialog(page).getByRole('button', { name: 'Kaydetmeden Ayrıl' }).click();
    await page.waitForURL((url) => url.pathname === '/lessons/timetable');
  });

  it('prints every branch, one page each, under its title', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '5. Kaydet ve Yazdır').click();
    // What reaches the print frame, read as it is added.
    await page.evaluate(() => {
      const seen: { title: string; pages: number; labels: string[]; first: string }[] = [];
      (window as unknown as { printed: typeof seen }).printed = seen;
      new MutationObserver((records) => {
        for (const node of records.flatMap((r) => [...r.addedNodes])) {
          const doc = node instanceof HTMLIFrameElement ? node.contentDocument : null;
          if (!doc) continue;
          const pages = [...doc.querySelectorAll('[data-print-page="branch"]')];
          seen.push({
            title: doc.title,
            pages: pages.length,
            labels: [...(pages[0]?.querySelectorAll('.print-signature-label') ?? [])].map((l) => l.textContent ?? ''),
            first: pages[0]?.querySelector('.tt-page-title')?.textContent ?? '',
          });
        }
      }).observe(document.body, { childList: true });
    });
    await page.getByRole('button', { name: 'Bütün Şubeleri Yazdır (12 sayfa)' }).click();
    const printed = await expect
      .poll(() => page.evaluate(() => (window as unknown as { printed: unknown[] }).printed))
      .toHaveLength(1)
      .then(() => page.evaluate(() => (window as unknown as { printed: { title: string; pages: number; labels: string[]; first: string }[] }).printed[0]!));
    expect(printed).toMatchObject({ title: 'Ders_Programı_Bütün_Şubeler', pages: 12, first: '9. Sınıf / 9-A Sınıfı Haftalık Ders Programı' });
    expect(printed.labels).toEqual(['Sınıf Öğretmeni', 'Müdür Yardımcısı', 'Okul Müdürü']);
    // A page break after each page but the last.
    const breaks = await page.locator('.print-area [data-print-page="branch"]').evaluateAll((pages) => pages.map((p) => getComputedStyle(p).breakAfter));
    expect(breaks).toEqual([...Array<string>(11).fill('page'), 'auto']);
  });

  it('edits rooms and the daily count in the settings, each undone and redone, and keeps them after save and reload', async () => {
    const api = await service();
    const demo = await api.load();
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '1. Genel Ayarlar').click();
    const rooms = page.getByRole('region', { name: 'Derslikler' });
    const names = () => rooms.getByLabel('Derslik adı').evaluateAll((inputs) => inputs.map((i) => (i as HTMLInputElement).value));
    const undo = async () => {
      await page.getByRole('button', { name: 'Geri al (Ctrl+Z)' }).click();
    };
    await rooms.getByLabel('Yeni derslik').fill('Spor Salonu');
    await rooms.getByRole('button', { name: 'Derslik Ekle' }).click();
    await rooms.getByText('Bu adda bir derslik zaten var.').waitFor();
    await rooms.getByLabel('Yeni derslik').fill('Müzik Odası');
    await rooms.getByLabel('Yeni derslik').press('Enter');
    await expect.poll(names).toEqual(['Fen Laboratuvarı', 'Spor Salonu', 'Müzik Odası']);
    await rooms.getByLabel('Derslik adı').nth(2).fill('Resim Atölyesi');
    await rooms.getByLabel('Derslik adı').nth(2).press('Enter');
    await rooms.getByText('Henüz derse bağlanmadı').waitFor();
    await rooms.getByRole('button', { name: 'Fen Laboratuvarı dersliğini sil' }).click();
    await confirmDialog(page).getByText('Bu derslik 12 ders planı satırında seçili.', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Dersliği Sil' }).click();
    await expect.poll(names).toEqual(['Spor Salonu', 'Resim Atölyesi']);
    await undo();
    await expect.poll(names).toEqual(['Fen Laboratuvarı', 'Spor Salonu', 'Resim Atölyesi']);
    await undo();
    await expect.poll(names).toEqual(['Fen Laboratuvarı', 'Spor Salonu', 'Müzik Odası']);
    await page.getByRole('button', { name: 'Yinele (Ctrl+Shift+Z)' }).click();
    await expect.poll(names).toEqual(['Fen Laboratuvarı', 'Spor Salonu', 'Resim Atölyesi']);

    // Lowering the count over placed lessons asks; the lessons stay, reported outside the periods.
    const count = page.getByLabel('Günlük ders sayısı', { exact: true });
    for (let asked = false; !asked; ) {
      await page.getByRole('button', { name: 'Ders sayısını azalt' }).click();
      asked = await confirmDialog(page).getByText('Günlük ders sayısı azaltılsın mı?').isVisible();
    }
    const before = Number(await count.innerText());
    await confirmDialog(page).getByRole('button', { name: 'Azalt' }).click();
    await expect.poll(async () => Number(await count.innerText())).toBe(before - 1);
    await undo();
    await expect.poll(async () => Number(await count.innerText())).toBe(before);

    await page.getByRole('button', { name: 'Kaydet', exact: true }).click();
    await confirmDialog(page).getByRole('button', { name: 'Yine de Kaydet' }).click();
    await toastShown(page, 'Ders programı kaydedildi');
    await page.reload();
    await tab(page, '1. Genel Ayarlar').click();
    await expect.poll(names).toEqual(['Fen Laboratuvarı', 'Spor Salonu', 'Resim Atölyesi']);
    expect(Number(await count.innerText())).toBe(before);
    await api.saveOver(demo);
  });

  it('edits a plan: a typed subject is one undo step, subject and hours two; Enter in the last row adds one; a placed row asks before it goes', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '2. Ders Planı').click();
    await page.getByRole('list', { name: 'Şubeler' }).getByRole('button', { name: /9\. Sınıf \/ 9-C/ }).click();
    const plan = page.getByRole('table', { name: 'Ders planı' });
    const subjects = () => plan.getByLabel('Ders', { exact: true }).evaluateAll((inputs) => inputs.map((i) => (i as HTMLInputElement).value));
    const undo = () => page.getByRole('button', { name: 'Geri al (Ctrl+Z)' }).click();
    const first = plan.getByLabel('Ders', { exact: true }).first();
    const hours = plan.getByLabel('Haftalık saat').first();

    await first.fill('Matematik İleri');
    await first.press('Enter');
    await unsaved(page).waitFor();
    await undo();
    await expect.poll(async () => (await subjects())[0]).toBe('Matematik');
    await unsaved(page).waitFor({ state: 'detached' });

    await first.fill('Geometri');
    await first.press('Enter');
    await hours.fill('5');
    await undo();
    await expect.poll(() => hours.inputValue()).toBe('4');
    expect((await subjects())[0]).toBe('Geometri');
    await undo();
    await expect.poll(async () => (await subjects())[0]).toBe('Matematik');

    const rows = (await subjects()).length;
    await plan.getByLabel('Günde en çok').last().press('Enter');
    await expect.poll(async () => (await subjects()).length).toBe(rows + 1);
    await expect.poll(() => page.evaluate(() => (document.activeElement as HTMLInputElement | null)?.getAttribute('aria-label'))).toBe('Ders');
    await page.keyboard.type('Müzik');
    await page.keyboard.press('Enter');
    await expect.poll(async () => (await subjects()).at(-1)).toBe('Müzik');

    await plan.getByRole('button', { name: 'Satırı sil' }).first().click();
    await confirmDialog(page).getByText('Matematik programda 4 saat yerleşmiş.', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Sil', exact: true }).click();
    await expect.poll(async () => (await subjects())[0]).toBe('Türk Dili ve Edebiyatı');
    await undo();
    await expect.poll(async () => (await subjects())[0]).toBe('Matematik');
  });

  it('sets a teacher\'s limits and paints availability by drag and by the day and period buttons, each an undo step', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '3. Öğretmenler').click();
    await page.getByLabel('Öğretmen ya da branş ara').fill('türk dili');
    await page.getByRole('table', { name: 'Öğretmenler' }).getByRole('row', { name: /Elif Arslan/ }).click();
    const grid = page.getByRole('region', { name: 'Uygunluk' });
    const closed = () => grid.locator('[data-slot][aria-pressed="true"]').count();
    const undo = () => page.getByRole('button', { name: 'Geri al (Ctrl+Z)' }).click();
    await page.getByLabel('Haftalık sınır (saat)').fill('20');
    await page.getByText('Planlanan yük haftalık sınırı (20 saat) aşıyor.').waitFor();
    await page.getByLabel('Haftalık sınır (saat)').fill('');
    await page.getByText('Planlanan yük haftalık sınırı', { exact: false }).waitFor({ state: 'detached' });

    // Press on Monday 1 and move over Monday 2 and 3: three slots closed as one step.
    const box = async (label: string) => (await grid.getByRole('button', { name: label, exact: true }).boundingBox())!;
    const from = await box('Pazartesi 1. ders');
    const to = await box('Pazartesi 3. ders');
    await page.mouse.move(from.x + 5, from.y + 5);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2 + 5, from.y + 5, { steps: 4 });
    await page.mouse.move(to.x + 5, to.y + 5, { steps: 4 });
    await page.mouse.up();
    await expect.poll(closed).toBe(3);
    await grid.getByRole('button', { name: 'Salı', exact: true }).click();
    await expect.poll(closed).toBe(3 + 8);
    await grid.getByRole('button', { name: '1', exact: true }).click();
    await expect.poll(closed).toBe(3 + 8 + 3);
    await undo();
    await expect.poll(closed).toBe(11);
    await undo();
    await expect.poll(closed).toBe(3);
    await undo();
    await expect.poll(closed).toBe(0);
  });

  it('applies a plan to a class\'s branches without teachers, keeping theirs, in one undo step', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '2. Ders Planı').click();
    const branches = page.getByRole('list', { name: 'Şubeler' });
    const plan = page.getByRole('table', { name: 'Ders planı' });
    const rows = () => plan.locator('[data-plan-row]').evaluateAll((trs) =>
      trs.map((tr) => [(tr.querySelector('[aria-label="Ders"]') as HTMLInputElement).value, (tr.querySelector('[aria-label="Öğretmen"]') as HTMLSelectElement | null)?.value ?? '']),
    );
    await branches.getByRole('button', { name: /10\. Sınıf \/ 10-B/ }).click();
    const before = await rows();
    await branches.getByRole('button', { name: /9\. Sınıf \/ 9-A/ }).click();
    const source = await rows();
    await page.getByRole('button', { name: 'Bu Planı Şubelere Uygula' }).click();
    const dialog = page.getByRole('dialog', { name: '9. Sınıf / 9-A planını başka şubelere uygula' });
    await dialog.getByRole('button', { name: '10. Sınıf Şubelerini Seç' }).click();
    await dialog.getByText('(mevcut planı değişir)').first().waitFor();
    await dialog.getByLabel('Öğretmenleri de kopyala').click();
    await dialog.getByRole('button', { name: 'Uygula' }).click();
    await toastShown(page, 'Plan 3 şubeye uygulandı');
    await branches.getByRole('button', { name: /10\. Sınıf \/ 10-B/ }).click();
    const after = await rows();
    expect(after.map(([subject]) => subject)).toEqual(source.map(([subject]) => subject));
    // The same subjects keep 10-B's own teachers.
    const teacherOf = (list: string[][], subject: string) => list.find(([s]) => s === subject)?.[1];
    expect(teacherOf(after, 'Matematik')).toBe(teacherOf(before, 'Matematik'));
    await page.getByRole('button', { name: 'Geri al (Ctrl+Z)' }).click();
    await expect.poll(rows).toEqual(before);
  });

  it('splits a row into three groups, removes one, turns it back after the question; shares a row with two branches that follow its hours, then leaves', async () => {
    const page = await browser.page(wide);
    await openBuilder(page);
    await tab(page, '2. Ders Planı').click();
    const branches = page.getByRole('list', { name: 'Şubeler' });
    const plan = page.getByRole('table', { name: 'Ders planı' });
    await branches.getByRole('button', { name: /11\. Sınıf \/ 11-A/ }).click();
    const row = plan.locator('[data-plan-row]').filter({ has: page.locator('input[aria-label="Ders"][value="İngilizce"]') });
    await row.getByRole('button', { name: 'Satır işlemleri' }).click();
    await page.getByRole('menuitem', { name: 'Gruplara böl' }).click();
    const groups = plan.getByRole('group', { name: 'Gruplara bölünen ders' });
    await groups.getByRole('button', { name: 'Grup Ekle' }).click();
    const parts = groups.getByLabel('Ders', { exact: true });
    await expect.poll(() => parts.count()).toBe(3);
    await parts.nth(1).fill('Almanca');
    await parts.nth(1).press('Enter');
    await groups.getByRole('button', { name: 'Grubu kaldır' }).nth(2).click();
    await expect.poll(() => parts.count()).toBe(2);
    expect(await groups.getByRole('button', { name: 'Grubu kaldır' }).first().isDisabled()).toBe(true);
    await groups.getByRole('button', { name: 'Tek Derse Çevir' }).click();
    await confirmDialog(page).getByText('Yalnız ilk grup (İngilizce) tek ders olarak kalır; diğer 1 grup', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Tek Derse Çevir' }).click();
    await groups.waitFor({ state: 'detached' });

    await row.getByRole('button', { name: 'Satır işlemleri' }).click();
    await page.getByRole('menuitem', { name: 'Başka şubeyle ortak yap' }).click();
    const dialog = page.getByRole('dialog', { name: 'İngilizce: başka şubeyle ortak yap' });
    for (const name of ['11. Sınıf / 11-B', '11. Sınıf / 11-C']) {
      await dialog.getByLabel(new RegExp(`^${name.replace(/[./]/g, '\\$&')}`)).click();
    }
    await dialog.getByRole('button', { name: 'Uygula' }).click();
    await plan.getByText('Ortak ders: 11. Sınıf / 11-B ve 11. Sınıf / 11-C ile birlikte yapılır.', { exact: false }).waitFor();
    await row.getByLabel('Haftalık saat').fill('3');
    await branches.getByRole('button', { name: /11\. Sınıf \/ 11-B/ }).click();
    // 11-B's own English has another teacher, so the shared lesson came as a new row.
    const partner = plan.locator('[data-plan-row]').filter({ has: page.locator('input[aria-label="Ders"][value="İngilizce"]') }).last();
    await expect.poll(() => partner.getByLabel('Haftalık saat').inputValue()).toBe('3');
    await partner.getByRole('button', { name: 'Satır işlemleri' }).click();
    await page.getByRole('menuitem', { name: 'Bu şubeyi ortak dersten ayır' }).click();
    await page.getByText('Ortak ders: 11. Sınıf / 11-A ve 11. Sınıf / 11-C', { exact: false }).waitFor({ state: 'detached' });
  });

  it('mends a shared lesson whose branches disagree by applying one row to all', async () => {
    const api = await service();
    const demo = await api.load();
    const settings = structuredClone(demo.settings) as { plans: Record<string, { subject: string; weeklyHours: number; sharedId?: string }[]> };
    const partnerKey = Object.keys(settings.plans)[1]!;
    settings.plans[partnerKey]!.find((i) => i.sharedId)!.weeklyHours = 3;
    await api.saveOver({ ...demo, settings });
    try {
      const page = await browser.page(wide);
      await openBuilder(page);
      await tab(page, '2. Ders Planı').click();
      const plan = page.getByRole('table', { name: 'Ders planı' });
      const shared = plan.locator('[data-plan-row]').filter({ has: page.locator('input[aria-label="Ders"][value="Beden Eğitimi ve Spor"]') });
      await page.getByRole('list', { name: 'Şubeler' }).getByRole('button', { name: /9\. Sınıf \/ 9-A/ }).click();
      await plan.getByRole('button', { name: 'Bu satırın değerlerini bütün şubelere uygula' }).click();
      await plan.getByRole('button', { name: 'Bu satırın değerlerini bütün şubelere uygula' }).waitFor({ state: 'detached' });
      await page.getByRole('list', { name: 'Şubeler' }).getByRole('button', { name: /9\. Sınıf \/ 9-B/ }).click();
      await expect.poll(() => shared.getByLabel('Haftalık saat').inputValue()).toBe('1');
    } finally {
      await api.saveOver(demo);
    }
  });
});
