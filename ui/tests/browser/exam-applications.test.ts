import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { parseSpreadsheet } from '@/components/app/spreadsheet-import/core/workbook';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { USERS } from './session-steps';
import { pickOption, row, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1400, height: 900 } };

async function open(path: string): Promise<Page> {
  const page = await browser.page(wide);
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
  await page.getByRole('row').nth(1).waitFor();
  return page;
}

/** "Excel İndir", the file's name and its cells as an import reads them. */
async function exported(page: Page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Excel İndir' }).click()]);
  const book = parseSpreadsheet(new Uint8Array(await readFile((await download.path())!)), { dateFormat: 'dd.MM.yyyy', parseRaw: false });
  return { name: download.suggestedFilename(), sheet: book.sheets[0]!.name, cells: await book.rows(book.sheets[0]!.name) };
}

const confirmDialog = (page: Page, title: string) => page.getByRole('alertdialog').or(page.getByRole('dialog', { name: title }));
const pad = (n: number) => String(n).padStart(2, '0');
const typed = (day: Date) => `${pad(day.getDate())}.${pad(day.getMonth() + 1)}.${day.getFullYear()}`;

describe.skipIf(!sandbox)('exam applications against the sandbox', () => {
  it('creates, edits, exports and deletes an exam registration', async () => {
    const page = await open('/applications/exam/records');
    await page.getByRole('button', { name: 'Kayıt Oluştur' }).click();
    const form = page.getByRole('dialog', { name: 'Sınav Kaydı Oluştur' });
    await form.getByRole('button', { name: 'Ekle' }).click();
    await form.getByText('Adı Soyadı bilgisi zorunludur').waitFor();
    await form.getByLabel('Adı Soyadı:').fill('Işık Sınavcı');
    await form.getByLabel('T.C. Kimlik Numarası:').fill('1234567890a12');
    expect(await form.getByLabel('T.C. Kimlik Numarası:').inputValue()).toBe('12345678901');
    await form.getByLabel('Telefon:').fill('5465555555');
    await form.getByRole('button', { name: 'Ekle' }).click();
    await toastShown(page, 'Sınav kaydı başarıyla oluşturuldu.');
    await row(page, 'Işık Sınavcı').waitFor();

    await row(page, 'Işık Sınavcı').getByRole('button', { name: 'Güncelle' }).click();
    const edit = page.getByRole('dialog', { name: 'Sınav Kaydı Güncelle' });
    expect(await edit.getByLabel('T.C. Kimlik Numarası:').inputValue()).toBe('12345678901');
    await edit.getByLabel('Telefon:').fill('5321112233');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Sınav kaydı başarıyla güncellendi.');
    await expect.poll(() => row(page, 'Işık Sınavcı').innerText()).toContain('(532) 111-2233');

    await page.getByLabel('Adı Soyadı:').fill('SINAVCI');
    await expect.poll(() => page.getByRole('row').count()).toBe(2);
    const file = await exported(page);
    expect(file.name).toMatch(/^sinav_kayitlari_\d{8}_\d{6}\.xlsx$/);
    expect([file.sheet, file.cells]).toEqual(['Sınav Başvuruları', [
      ['ID', 'Adı Soyadı', 'Telefon', 'T.C. Kimlik', 'Kayıt Tarihi'],
      ['1', 'Işık Sınavcı', '5321112233', '12345678901', expect.stringMatching(/^\d{2}\.\d{2}\.\d{4}$/)],
    ]]);

    await row(page, 'Işık Sınavcı').getByRole('button', { name: 'Sil' }).click();
    const confirm = confirmDialog(page, 'Sınav Kaydı Sil');
    await confirm.getByText('kişisinin sınav kaydını silmek istediğine emin misin?').waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınav kaydı başarıyla silindi.');
    await expect.poll(() => row(page, 'Işık Sınavcı').count()).toBe(0);
  });

  it('filters the applications by class, exports them with their sittings and deletes one', async () => {
    const page = await open('/applications/exam/list');
    await page.getByLabel('Sınıfı:').click();
    expect(await page.getByRole('option').first().innerText()).toBe('-');
    await page.keyboard.press('Escape');
    await pickOption(page, page.getByLabel('Sınıfı:'), '10. Sınıf');
    await page.getByRole('button', { name: 'Filtrele' }).click();
    await expect.poll(async () => (await page.locator('tbody tr').allInnerTexts()).every((text) => text.includes('Sınıf: 10. Sınıf'))).toBe(true);
    const first = (await page.locator('tbody tr').first().innerText()).split(/[\t\n]/)[0]!.trim();

    const file = await exported(page);
    expect(file.name).toMatch(/^sinav_basvurulari_\d{8}_\d{6}\.xlsx$/);
    expect(file.cells[0]).toEqual(['ID', 'Adı Soyadı', 'Veli Telefon', 'Sınıfı', 'Sınav Oturumu', 'Başvuru Tarihi']);
    expect(file.cells.slice(1).map((line) => line[0])).toEqual(file.cells.slice(1).map((_line, i) => String(i + 1)));
    expect(file.cells.slice(1).every((line) => line[3] === '10. Sınıf' && /^(-|.+ - \d{2}\.\d{2}\.\d{4} - \d{2}:\d{2})$/.test(line[4]!))).toBe(true);

    await page.locator('tbody tr').first().getByRole('button', { name: 'Sil' }).click();
    const confirm = confirmDialog(page, 'Sınav Başvurusu Sil');
    await confirm.getByText('Sınav İşlemleri').waitFor();
    expect(await confirm.innerText()).toContain(`${first} kişisinin sınav başvurusunu silmek istediğinize emin misiniz?`);
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınav başvurusu başarıyla silindi.');
  });

  it('refuses a sitting dated yesterday, saves one today, edits and deletes it', async () => {
    const page = await open('/applications/exam/sessions');
    const now = new Date();
    const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1);
    await page.getByRole('button', { name: 'Oluştur', exact: true }).click();
    const form = page.getByRole('dialog', { name: 'Sınav Oturumu Oluştur' });
    await form.getByLabel('Oturum Adı').fill('Tarayıcı Oturumu');
    await form.getByLabel('Oturum Tarihi').fill(typed(yesterday));
    await form.getByLabel('Oturum Saati').fill('0930');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await form.getByText('Oturum tarihini geçmiş bir tarih belirtemezsiniz.').waitFor();
    await form.getByLabel('Oturum Tarihi').fill(typed(now));
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Sınav oturumu başarıyla oluşturuldu.');
    await row(page, 'Tarayıcı Oturumu').waitFor();
    expect(await row(page, 'Tarayıcı Oturumu').innerText()).toContain('09:30');

    await row(page, 'Tarayıcı Oturumu').getByRole('button', { name: 'Güncelle' }).click();
    const edit = page.getByRole('dialog', { name: 'Sınav Oturumu Güncelle' });
    await edit.getByLabel('Oturum Adı').fill('Tarayıcı Oturumu 2');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Sınav oturumu başarıyla güncellendi.');
    await row(page, 'Tarayıcı Oturumu 2').getByRole('button', { name: 'Sil' }).click();
    const confirm = confirmDialog(page, 'Oturum Sil');
    await confirm.getByText('Sınav oturumunu silmek istediğinize emin misiniz?').waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınav oturumu başarıyla silindi.');
    await expect.poll(() => row(page, 'Tarayıcı Oturumu 2').count()).toBe(0);
  });

  it('exports and deletes other applications', async () => {
    const page = await open('/applications/other/list');
    const file = await exported(page);
    expect(file.name).toMatch(/^diğer_basvurular_\d{8}_\d{6}\.xlsx$/);
    expect([file.sheet, file.cells[0], file.cells.length]).toEqual(['Diğer Başvurular', ['ID', 'Adı Soyadı', 'Telefon', 'Sınıfı', 'Başvuru Tarihi'], 11]);
    const name = file.cells[1]![1]!;
    await page.locator('tbody tr').first().getByRole('button', { name: 'Sil' }).click();
    const confirm = confirmDialog(page, 'Diğer Başvurusu Sil');
    await confirm.getByText('Başvuru Sil').waitFor();
    expect(await confirm.innerText()).toContain(`${name} kişisinin başvurusunu silmek istediğinize emin misiniz?`);
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Başvuru başarıyla silindi.');
  });

  it.each(['/applications/exam/records', '/applications/exam/sessions', '/applications/other/list'])('shows the not-allowed card on %s without the keys', async (path) => {
    const page = await browser.page(wide);
    await openSignedIn(page, appUrl, USERS.teacher, path);
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
  });
});
