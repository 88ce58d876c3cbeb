import { utils, write } from '@e965/xlsx';
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { useBrowser } from './fixtures';
import { buildUi, serveStatic, type StaticServer } from './harness';
import { seedSession } from './session-steps';

const browser = useBrowser();
const settles = { timeout: 10_000 };

interface Submitted {
  validData: Record<string, unknown>[];
  invalidData: Record<string, unknown>[];
  all: Array<Record<string, unknown> & { __index: string; __errors: Record<string, { level: string; message: string }> | null }>;
}

const WINDOWS_1254: Record<string, number> = { Ç: 0xc7, ç: 0xe7, Ğ: 0xd0, ğ: 0xf0, İ: 0xdd, ı: 0xfd, Ö: 0xd6, ö: 0xf6, Ş: 0xde, ş: 0xfe, Ü: 0xdc, ü: 0xfc };
const windows1254 = (text: string) => Buffer.from(Array.from(text, (ch) => WINDOWS_1254[ch] ?? ch.charCodeAt(0)));

function workbook(sheets: Record<string, unknown[][]>): Buffer {
  const book = utils.book_new();
  for (const [name, rows] of Object.entries(sheets)) utils.book_append_sheet(book, utils.aoa_to_sheet(rows), name);
  return Buffer.from(write(book, { type: 'buffer', bookType: 'xlsx', bookSST: true }) as Uint8Array);
}

/**
 * The import dialog of the developer kit in chromium: a CSV saved by a Turkish Windows program and a two-sheet
 * workbook walk through the four steps, with the worker reading them; the demo shows the result it was handed.
 */
describe.skipIf(!inject('sandbox'))('the import dialog in the browser', () => {
  let app: StaticServer;

  beforeAll(async () => {
    // The demo sends nothing; the sandbox only signs the user in (the kit is for signed-in users).
    const sandbox = inject('sandbox')!;
    const settings = { API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl, FEATURE_DEV_KIT: 'true' };
    app = await serveStatic(await buildUi({ name: 'browser-import-kit', settings }));
  });

  afterAll(async () => {
    await app?.close();
  });

  async function openDialog(): Promise<{ page: Page; dialog: Locator }> {
    const page = await browser.page();
    await seedSession(page, inject('sandbox')!.apiUrl);
    await page.goto(`${app.url}/dev/kit/import`);
    await page.getByRole('button', { name: 'İçe aktarmayı aç' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('heading', { name: 'Öğrenci Verilerini Yükle' }).waitFor();
    return { page, dialog };
  }

  const stepOf = (dialog: Locator) => dialog.getAttribute('data-step');
  const next = (dialog: Locator) => dialog.getByRole('button', { name: 'İleri' }).click();
  const cell = (dialog: Locator, row: number, field: string) => dialog.locator(`tbody tr[data-row-id]`).nth(row).locator(`td[data-field="${field}"]`);

  async function result(page: Page): Promise<Submitted> {
    const text = await page.locator('[data-import-result]').textContent(settles);
    return JSON.parse(text ?? 'null') as Submitted;
  }

  it('walks a Windows-1254 CSV through the steps, matches an option by hand, fixes a cell and submits', async () => {
    const { page, dialog } = await openDialog();
    const expected = dialog.getByRole('table').first();
    await expect.poll(() => expected.locator('tbody td').allTextContents()).toEqual(['12345678901', 'Ali Veli', 'Options', 'Boolean', '5321234567']);

    const csv = [
      'Kayıt listesi;;;;',
      'T.C. Kimlik No;Ad Soyad;Sınıfı;Bildirim İzinleri;Telefon',
      '12345678901;Şule Işık;8. Sınıf;evet;5321234567',
      '12345678902;;9. Sınıf;hayır;',
      '12345678903;Ömer Çelik;11;Evet;123',
      '12345678901;Şule Işık;8. Sınıf;evet;',
    ].join('\r\n');
    await dialog.locator('[data-import-file]').setInputFiles({ name: 'öğrenciler.csv', mimeType: 'text/csv', buffer: windows1254(csv) });

    // One sheet: straight to the header row, the first row preselected.
    await expect.poll(() => stepOf(dialog), settles).toBe('header');
    await expect.poll(() => dialog.getByRole('radio', { name: 'Satır 1' }).isChecked()).toBe(true);
    await dialog.getByRole('cell', { name: 'Ad Soyad' }).click();
    expect(await dialog.getByRole('radio', { name: 'Satır 2' }).isChecked()).toBe(true);
    await next(dialog);

    await expect.poll(() => stepOf(dialog)).toBe('match');
    const chosen = await dialog.getByRole('button', { name: /^Sonuç: / }).allTextContents();
    expect(chosen).toEqual(['TC Kimlik No', 'Adı Soyadı', 'Sınıfı', 'Bildirim İzinleri', 'Telefon']);
    const classColumn = dialog.locator('[data-column-result="2"]');
    await expect.poll(() => classColumn.locator('summary').textContent()).toBe('Eşleşenler Sınıfı (1 Eşleşmeyenler)');
    await classColumn.getByRole('button', { name: 'Sınıfı: 11' }).click();
    await page.getByRole('option', { name: '10. Sınıf' }).click();
    await expect.poll(() => classColumn.locator('summary').textContent()).toBe('Eşleşenler Sınıfı (0 Eşleşmeyenler)');
    expect(await dialog.locator('[data-settled]').count()).toBe(5);
    await next(dialog);

    await expect.poll(() => stepOf(dialog)).toBe('validate');
    expect(await dialog.locator('[data-row-count]').textContent()).toBe('4 satır');
    expect(await cell(dialog, 0, 'identity').getAttribute('data-level')).toBe('error');
    expect(await cell(dialog, 1, 'name_lastname').getAttribute('data-level')).toBe('error');
    expect(await cell(dialog, 2, 'phone').getAttribute('data-level')).toBe('warning');

    // Dropping the repeated row clears the uniqueness error of the one it repeated.
    await dialog.getByRole('checkbox', { name: 'Satır 4' }).click();
    await dialog.getByRole('button', { name: /Seçili satırları sil/ }).click();
    await expect.poll(() => dialog.locator('[data-row-count]').textContent()).toBe('3 satır');
    expect(await cell(dialog, 0, 'identity').getAttribute('data-level')).toBeNull();

    // Escape and clicks outside leave the dialog as it is; Escape in a cell goes back to its stored text.
    await page.keyboard.press('Escape');
    const phone = cell(dialog, 2, 'phone').getByRole('textbox');
    await phone.fill('999');
    await phone.press('Escape');
    expect(await phone.inputValue()).toBe('123');
    await phone.blur();
    expect(await cell(dialog, 2, 'phone').getAttribute('data-level')).toBe('warning');

    await dialog.getByRole('switch', { name: 'Yalnızca hatalı satırları göster' }).click();
    await expect.poll(() => dialog.locator('[data-row-count]').textContent()).toBe('1 satır');
    const name = cell(dialog, 0, 'name_lastname').getByRole('textbox');
    await name.fill('Ayşe Kaya');
    await name.press('Enter');
    await dialog.getByText('Hata içeren veri yok').waitFor(settles);

    await dialog.getByRole('button', { name: 'Onayla' }).click();
    await dialog.waitFor({ state: 'detached', ...settles });
    expect(await page.locator('[data-submitted-file]').textContent()).toBe('öğrenciler.csv');
    const sent = await result(page);
    expect(sent.invalidData).toEqual([]);
    expect(sent.validData).toEqual([
      { identity: '12345678901', name_lastname: 'Şule Işık', class: 8, notification_permission: true, phone: '5321234567' },
      { identity: '12345678902', name_lastname: 'Ayşe Kaya', class: 9, notification_permission: false },
      { identity: '12345678903', name_lastname: 'Ömer Çelik', class: 10, notification_permission: true, phone: '123' },
    ]);
    expect(sent.all[2]!.__errors).toEqual({ phone: { level: 'warning', message: 'Telefon 10 haneli olmalı', source: 'row' } });
    expect(browser.consoleErrors).toEqual([]);
  });

  it('walks a two-sheet workbook through the steps with its confirms and sends the invalid rows apart', async () => {
    const { page, dialog } = await openDialog();
    const file = workbook({
      Notlar: [['Bu sayfa boş bırakılabilir']],
      Kayıtlar: [
        ['TC Kimlik No', 'Adı Soyadı', 'Sınıfı', 'Bildirim İzinleri', 'Veli'],
        [12345678901, 'Ali Veli', '9. Sınıf', true, 'Hasan Veli'],
        [12345678901, 'Ayşe Kaya', '9. Sınıf', false, 'Fatma Kaya'],
        [12345678905, 'Can Öz', '8. Sınıf', 'yes', ''],
        [123, 'Deniz Ak', '10. Sınıf', 'no', 'Mert Ak'],
      ],
    });
    await dialog.locator('[data-import-file]').setInputFiles({
      name: 'kayitlar.xlsx',
      mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
      buffer: file,
    });
    const sheets = dialog.getByRole('group', { name: 'Kullanılacak sheet seçin' });
    await sheets.waitFor(settles);
    expect(await sheets.getByRole('radio', { name: 'Notlar' }).isChecked()).toBe(true);
    await sheets.getByRole('radio', { name: 'Kayıtlar' }).check();
    await next(dialog);
    await expect.poll(() => stepOf(dialog), settles).toBe('header');
    await next(dialog);

    // Dropping a required column asks first; cancelling stays on the step.
    await expect.poll(() => stepOf(dialog)).toBe('match');
    await dialog.getByRole('button', { name: 'Sütunu yoksay: Adı Soyadı' }).click();
    await dialog.getByText('Sütun yoksayıldı').waitFor();
    await next(dialog);
    const question = page.getByRole('alertdialog');
    await question.getByRole('heading', { name: 'Tüm sütunlar eşleşmedi' }).waitFor();
    expect(await question.locator('[data-unmatched-fields]').textContent()).toBe('Adı Soyadı');
    await question.getByRole('button', { name: 'İptal' }).click();
    await question.waitFor({ state: 'detached' });
    expect(await stepOf(dialog)).toBe('match');
    await dialog.getByRole('button', { name: 'Sütunu geri al: Adı Soyadı' }).click();
    await dialog.getByRole('button', { name: 'Sonuç: Adı Soyadı' }).click();
    await page.getByRole('option', { name: 'Adı Soyadı' }).click();

    // Closing asks too; "İptal" keeps everything.
    await dialog.getByRole('button', { name: 'Kapat' }).click();
    await question.getByRole('heading', { name: 'İçe Aktarma Akışını Kapat' }).waitFor();
    await question.getByRole('button', { name: 'İptal' }).click();
    await question.waitFor({ state: 'detached' });
    await next(dialog);

    await expect.poll(() => stepOf(dialog)).toBe('validate');
    expect(await cell(dialog, 0, 'identity').getAttribute('data-level')).toBe('error');
    expect(await cell(dialog, 1, 'identity').getAttribute('data-level')).toBe('error');
    expect(await cell(dialog, 3, 'identity').getAttribute('data-level')).toBe('error');
    const identity = cell(dialog, 1, 'identity').getByRole('textbox');
    await identity.fill('12345678902');
    await identity.blur();
    await expect.poll(() => cell(dialog, 0, 'identity').getAttribute('data-level')).toBeNull();
    expect(await cell(dialog, 1, 'identity').getAttribute('data-level')).toBeNull();

    await dialog.getByRole('button', { name: 'Onayla' }).click();
    await question.getByRole('heading', { name: 'Hatalar algılandı' }).waitFor();
    await question.getByRole('button', { name: 'Gönder' }).click();
    await dialog.waitFor({ state: 'detached', ...settles });
    const sent = await result(page);
    expect(sent.validData.map((row) => row.identity)).toEqual(['12345678901', '12345678902', '12345678905']);
    expect(sent.validData.map((row) => row.notification_permission)).toEqual([true, false, true]);
    expect(sent.invalidData).toEqual([{ identity: '123', name_lastname: 'Deniz Ak', class: 10, notification_permission: false }]);
    expect(sent.all).toHaveLength(4);
    expect(sent.all[3]!.__errors?.identity?.message).toBe('T.C kimlik numarası 11 haneli olmalı');
    expect(new Set(sent.all.map((row) => row.__index)).size).toBe(4);
    expect(browser.consoleErrors).toEqual([]);
  });

  it('stays open on the last step with the edits when sending fails', async () => {
    const page = await browser.page();
    await seedSession(page, inject('sandbox')!.apiUrl);
    await page.goto(`${app.url}/dev/kit/import`);
    await page.getByLabel('Gönderim başarısız olsun').check();
    await page.getByRole('button', { name: 'İçe aktarmayı aç' }).click();
    const dialog = page.getByRole('dialog');
    const csv = 'TC Kimlik No;Adı Soyadı;Sınıfı\n12345678901;Ali;9. Sınıf\n';
    await dialog.locator('[data-import-file]').setInputFiles({ name: 'a.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
    await expect.poll(() => stepOf(dialog), settles).toBe('header');
    await next(dialog);
    await next(dialog);
    await expect.poll(() => stepOf(dialog)).toBe('validate');
    const name = cell(dialog, 0, 'name_lastname').getByRole('textbox');
    await name.fill('Ali Veli');
    await name.press('Enter');
    await dialog.getByRole('button', { name: 'Onayla' }).click();
    const toast = page.getByRole('region', { name: /Bildirimler/ }).getByRole('listitem');
    await toast.filter({ hasText: 'Örnek gönderim hatası' }).waitFor(settles);
    expect(await toast.first().textContent()).toContain('Hata');
    expect(await stepOf(dialog)).toBe('validate');
    expect(await name.inputValue()).toBe('Ali Veli');
    expect(await page.locator('[data-import-result]').count()).toBe(0);
  });

  it('refuses a sheet past the record limit and renders only the rows in view of one at the limit', async () => {
    const { page, dialog } = await openDialog();
    const rows = (count: number) => [
      ['TC Kimlik No', 'Adı Soyadı', 'Sınıfı'],
      ...Array.from({ length: count }, (_, i) => [String(10_000_000_000 + i), `Öğrenci ${i + 1}`, '9. Sınıf']),
    ];
    await dialog.locator('[data-import-file]').setInputFiles({ name: 'buyuk.xlsx', mimeType: 'application/octet-stream', buffer: workbook({ Fazla: rows(2001), Tam: rows(2000) }) });
    await dialog.getByRole('group', { name: 'Kullanılacak sheet seçin' }).waitFor(settles);
    await next(dialog);
    await page.getByText("Çok fazla kayıt var. 2000'a kadar izin veriliyor").waitFor(settles);
    expect(await stepOf(dialog)).toBe('upload');

    await dialog.getByRole('radio', { name: 'Tam' }).check();
    await next(dialog);
    await expect.poll(() => stepOf(dialog), settles).toBe('header');
    await next(dialog);
    await expect.poll(() => stepOf(dialog)).toBe('match');
    await next(dialog);
    await expect.poll(() => stepOf(dialog)).toBe('validate');
    expect(await dialog.locator('[data-row-count]').textContent()).toBe('2.000 satır');
    expect(await dialog.locator('tbody tr[data-row-id]').count()).toBeLessThan(80);
    await dialog.locator('[data-virtual-table]').evaluate((frame) => frame.scrollTo(0, frame.scrollHeight));
    await dialog.getByRole('checkbox', { name: 'Satır 2000' }).waitFor(settles);
    const last = cell(dialog, (await dialog.locator('tbody tr[data-row-id]').count()) - 1, 'name_lastname').getByRole('textbox');
    expect(await last.inputValue()).toBe('Öğrenci 2000');
    expect(browser.consoleErrors).toEqual([]);
  });
});
