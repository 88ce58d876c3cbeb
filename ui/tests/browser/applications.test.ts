import { readFile } from 'node:fs/promises';
import type { Locator, Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { parseSpreadsheet } from '@/components/app/spreadsheet-import/core/workbook';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { USERS } from './session-steps';
import { pickOption, posts, row, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1400, height: 900 } };
/** The commonest school desk screen. */
const desk = { viewport: { width: 1366, height: 768 } };
const searchEntries = (page: Page) => [...new URL(page.url()).searchParams.entries()];

describe.skipIf(!sandbox)('registrations against the sandbox', () => {
  it('records an applicant, converts it to a definite registration, deletes it and exports the list', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/applications/registration');
    await page.getByRole('tab', { name: 'Kesin Kayıt' }).waitFor();
    await page.getByRole('row').nth(1).waitFor();

    // The pre-registration tab, and the sheet that records an applicant.
    await page.getByRole('tab', { name: 'Ön Kayıt' }).click();
    await page.waitForURL((url) => url.searchParams.get('tabState[key]') === 'pre');
    const preCreates = posts(page, '/registration/pre/create');
    await page.getByRole('button', { name: 'Ön Kayıt Oluştur' }).click();
    const sheet = page.getByRole('dialog', { name: 'Ön Kayıt Oluştur' });
    // Error lines appearing under the fields leave the fields where they were.
    const phoneTop = async () => (await sheet.getByLabel('Telefon Numarası', { exact: true }).boundingBox())!.y;
    const before = await phoneTop();
    await sheet.getByRole('button', { name: 'Ön Kayıt oluştur' }).click();
    await sheet.getByText('T.C Kimlik numarası zorunludur.').waitFor();
    expect(await phoneTop()).toBe(before);
    await sheet.getByLabel('T.C Kimlik Numarası', { exact: true }).fill('123456789012');
    expect(await sheet.getByLabel('T.C Kimlik Numarası', { exact: true }).inputValue()).toBe('12345678901');
    await sheet.getByLabel('Adı Soyadı', { exact: true }).fill('Işıl Önal');
    await sheet.getByRole('button', { name: 'Email Oluştur' }).click();
    await expect.poll(() => sheet.getByLabel('Email', { exact: true }).inputValue()).toBe('isil.onal@ogrenci.tarvona.test');
    await sheet.getByLabel('Telefon Numarası', { exact: true }).fill('5320001122');
    await pickOption(page, sheet.getByLabel('Sınıfı', { exact: true }), '10. Sınıf');
    await sheet.getByRole('button', { name: 'Ön Kayıt oluştur' }).click();
    await toastShown(page, '12345678901 numaralı Işıl Önal kişisi başarıyla ön kaydı yapıldı.');
    expect(preCreates[0]!.postDataJSON()).toMatchObject({ registration_application_id: 1, identity: 12345678901, class_branch: 0, phone: '5320001122' });
    await row(page, '12345678901').waitFor();

    // Converted: it leaves the pre list and shows on the definite one.
    const converts = posts(page, '/registration/certain/create');
    await row(page, '12345678901').getByRole('button', { name: 'Kesin Kayıt' }).click();
    const dialog = page.getByRole('dialog', { name: 'Kesin Kayıt Oluştur' });
    expect(await dialog.getByLabel('Adı Soyadı', { exact: true }).inputValue()).toBe('Işıl Önal');
    await dialog.getByLabel('Düzenli Ödeme Günü').fill('305');
    expect(await dialog.getByLabel('Düzenli Ödeme Günü').inputValue()).toBe('30');
    await dialog.getByRole('button', { name: 'Kesin Kayıt Oluştur' }).click();
    await dialog.getByText('Geçersiz gün').waitFor();
    await pickOption(page, dialog.getByLabel('Dönem', { exact: true }), '2025-2026 Eğitim Öğretim Yılı - Aktif Dönem');
    // The class the applicant was recorded with is there already.
    expect(await dialog.getByLabel('Sınıfı', { exact: true }).innerText()).toContain('10. Sınıf');
    await pickOption(page, dialog.getByLabel('Şube', { exact: true }), '10-B');
    await dialog.getByLabel('Veli Email').fill('a@b.c1');
    await dialog.getByLabel('Veli Email').blur();
    await dialog.getByText('Geçersiz veli email adresi girdiniz').waitFor();
    await dialog.getByLabel('Veli Email').fill('');
    await dialog.getByLabel('Kayıt Ücreti').fill('45000');
    await dialog.getByLabel('Adres', { exact: true }).fill('Moda, Kadıköy');
    await pickOption(page, dialog.getByLabel('Ödeme Yöntemi'), 'Nakit');
    await pickOption(page, dialog.getByLabel('Taksit', { exact: true }), '10 Taksit');
    await dialog.getByLabel('Düzenli Ödeme Günü').fill('5');
    await pickOption(page, dialog.getByLabel('Taksit Vade Aralığı'), 'Her ay');
    await dialog.getByRole('button', { name: 'Kesin Kayıt Oluştur' }).click();
    await toastShown(page, '12345678901 numaralı Işıl Önal kişisi başarıyla kesin kaydı yapıldı.');
    expect(converts[0]!.postDataJSON()).toMatchObject({
      identity: '12345678901', monthly_date: '5', payment_method: '1', isUpdate: false, registration_application_id: 1,
      class: (preCreates[0]!.postDataJSON() as { class: string }).class,
    });
    await expect.poll(() => row(page, '12345678901').count()).toBe(0);

    await page.getByRole('tab', { name: 'Kesin Kayıt' }).click();
    await page.waitForURL((url) => !url.searchParams.has('tabState[key]'));
    await row(page, '12345678901').waitFor();
    expect(await row(page, '12345678901').innerText()).toContain('10. Sınıf');
    // Dates in the long form; the class filter offers "-" (no choice) first.
    expect(await row(page, '10100010011').innerText()).toContain('15 Mart 2010');
    await page.getByLabel('Sınıf:').click();
    expect(await page.getByRole('option').first().innerText()).toBe('-');
    await page.keyboard.press('Escape');

    // The export is a workbook with the list's columns, read back as an import would read it.
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Excel İndir' }).click()]);
    expect(download.suggestedFilename()).toMatch(/^kayit-basvurulari_\d{8}_\d{6}\.xlsx$/);
    await toastShown(page, 'Excel başarıyla indirildi.');
    const book = parseSpreadsheet(new Uint8Array(await readFile((await download.path())!)), { dateFormat: 'dd.MM.yyyy', parseRaw: false });
    const cells = await book.rows(book.sheets[0]!.name);
    expect(cells[0]).toEqual(['Öğrenci No', 'T.C. Kimlik Numarası', 'Adı Soyadı', 'Email', 'Doğum Tarihi', 'Telefon', 'Sınıfı', 'Dönem', 'Kayıt Tarihi']);
    expect(cells.find((line) => line[1] === '12345678901')?.slice(2, 8)).toEqual(
      ['Işıl Önal', 'isil.onal@ogrenci.tarvona.test', '', '5320001122', '10. Sınıf', '2025-2026 Eğitim Öğretim Yılı'],
    );

    // Deleted with the exact confirm; it then shows under "Silinen Kayıtlar".
    await row(page, '12345678901').getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Kayıt Sil' }));
    await confirm.getByText('kişisini silmek istediğinize emin misiniz?').waitFor();
    expect(await confirm.innerText()).toContain('12345678901 T.C. kimlik numaralı Işıl Önal kişisini silmek istediğinize emin misiniz?');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, '12345678901 numaralı Işıl Önal kişisi başarıyla silindi.');
    await expect.poll(() => row(page, '12345678901').count()).toBe(0);

    await page.getByRole('button', { name: 'Sayfa başına' }).or(page.getByRole('combobox', { name: 'Sayfa başına' })).click();
    await page.getByRole('option', { name: '20', exact: true }).click();
    await page.waitForURL((url) => url.searchParams.get('limit') === '20');
    await page.getByRole('tab', { name: 'Silinen Kayıtlar' }).click();
    await page.waitForURL((url) => url.searchParams.get('tabState[key]') === 'deleted');
    expect(searchEntries(page)).toEqual([['tabState[key]', 'deleted']]);
    await row(page, '12345678901').waitFor();
    expect(await page.getByRole('button', { name: 'Excel İndir' }).count()).toBe(0);
  });
});

describe.skipIf(!sandbox)('registration lists at a school desk', () => {
  it.each([
    [1366, 768],
    [1920, 1080],
  ])('fits every column of the definite list inside %i px, with the branch in the top bar', async (width, height) => {
    const page = await browser.page({ viewport: { width, height } });
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/applications/registration');
    await page.getByRole('row').nth(1).waitFor();
    const headers = page.locator('thead th');
    const boxes = await headers.evaluateAll((cells) =>
      cells.map((cell) => ({ text: (cell as HTMLElement).innerText, ...cell.getBoundingClientRect().toJSON() as DOMRect })),
    );
    expect(boxes.map((box) => box.text.replace(/\s+/g, ' '))).toEqual([
      'Öğrenci No', 'T.C. Kimlik Numarası', 'Adı Soyadı', 'Email', 'Doğum Tarihi', 'Telefon', 'Sınıfı', 'Dönem', 'Kayıt Tarihi', 'İşlemler',
    ]);
    expect(boxes.filter((box) => box.x < 0 || box.x + box.width > width).map((box) => box.text)).toEqual([]);
    await page.getByText('Bilge Koleji Kadıköy Şubesi').first().waitFor();
  });

  it('moves a page past the end to the last page with rows, in place of the address entry', async () => {
    const page = await browser.page(desk);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/dashboard');
    await page.goto(`${appUrl}/applications/registration?name=ece&page=3`);
    await page.getByText('Toplam 1 kayıt').waitFor();
    await page.getByRole('row').nth(1).filter({ hasText: /Ece/i }).waitFor();
    await page.waitForURL((url) => !url.searchParams.has('page'));
    expect(new URL(page.url()).searchParams.get('name')).toBe('ece');
    await page.goBack();
    await page.waitForURL((url) => url.pathname === '/dashboard');
  });
});

describe.skipIf(!sandbox)('the agreement against the sandbox', () => {
  it('shows the stored agreement cleaned, saves the edited HTML and uploads and deletes the stamp', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/applications/agreement');
    const editor = page.getByRole('textbox', { name: 'Sözleşme' });
    // The service keeps the text with escaped brackets: the editor shows markup, not entities.
    await editor.locator('h2', { hasText: 'Kayıt Sözleşmesi' }).waitFor();
    expect(await editor.innerText()).not.toContain('&lt;');
    // Headings stand out from body text.
    const fontSize = (element: Locator) => element.evaluate((node) => parseFloat(getComputedStyle(node).fontSize));
    expect(await fontSize(editor.locator('h2').first())).toBeGreaterThan(await fontSize(editor.locator('p').first()));

    const saves = posts(page, '/registration/agreement/create-update');
    await editor.locator('p').first().click();
    await page.keyboard.press('End');
    // Brackets typed as text beside real bold text: each comes back as it was typed.
    await page.keyboard.type(' Ek madde: <b>kalın</b> ve ');
    await page.keyboard.press('Control+B');
    await page.keyboard.type('gerçek');
    await page.keyboard.press('Control+B');
    await page.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, 'Sözleşmeniz başarıyla güncellenmiştir.');
    const sent = saves[0]!.postDataJSON() as { agreement: string; registration_agreement_id: number };
    expect(sent.registration_agreement_id).toBe(1);
    expect(sent.agreement).toContain('<h2>Kayıt Sözleşmesi</h2>');
    expect(sent.agreement).toContain('Ek madde: &#60;b&#62;kalın&#60;/b&#62; ve <strong>gerçek</strong>');
    await page.reload();
    await editor.locator('strong', { hasText: 'gerçek' }).waitFor();
    expect(await editor.innerText()).toContain('Ek madde: <b>kalın</b> ve gerçek');
    expect(await editor.locator('b, strong', { hasText: 'kalın' }).count()).toBe(0);
    await editor.locator('h2', { hasText: 'Kayıt Sözleşmesi' }).waitFor();

    await page.getByRole('button', { name: 'kaşe yükleyin.' }).click();
    const dialog = page.getByRole('dialog', { name: 'Kaşe Yükle' });
    await dialog.getByRole('button', { name: 'Yükle' }).click();
    await dialog.getByText('Lütfen yüklenecek kaşeyi belirtin.').waitFor();
    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==', 'base64');
    // The panel's own picker, not the browser's "Choose File".
    await dialog.getByRole('button', { name: 'Dosya Seç' }).waitFor();
    await dialog.getByText('Dosya seçilmedi').waitFor();
    await dialog.getByLabel('Kaşe').setInputFiles({ name: 'kase.png', mimeType: 'image/png', buffer: png });
    await dialog.getByText('kase.png').waitFor();
    await dialog.getByRole('button', { name: 'Yükle' }).click();
    await toastShown(page, 'Kaşeniz başarıyla yüklendi.');
    await page.getByRole('button', { name: 'kaşe yükleyin.' }).click();
    await dialog.getByText('Varsayılan Kaşe (Belgede Görüntülenecek):').waitFor();
    await dialog.getByRole('button', { name: 'Kaşeyi Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    expect(await confirm.innerText()).toContain('Varsayılan kaşeniz silinecek ve belgelerinizde artık görünmeyecek. Emin misiniz?');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Kaşeniz başarıyla silindi.');
    await dialog.waitFor({ state: 'hidden' });
  });
});
