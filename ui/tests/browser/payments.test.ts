import { readFile } from 'node:fs/promises';
import type { Page, Request } from 'playwright-core';
import { parseSpreadsheet } from '@/components/app/spreadsheet-import/core/workbook';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceCaller, serviceSignIn, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1400, height: 900 } };
const PERIOD = '2025-2026 Eğitim Öğretim Yılı';

const today = () => new Intl.DateTimeFormat('tr-TR', { day: '2-digit', month: '2-digit', year: 'numeric' }).format(new Date());
const planRow = (page: Page, n: number) => page.locator(`[data-installment="${n}"]`);
const isoToday = () => new Date().toISOString().slice(0, 10);

/** Every list read of the payments, from now on, as its query. */
function listReads(page: Page): URLSearchParams[] {
  const seen: URLSearchParams[] = [];
  page.on('request', (request: Request) => {
    const url = new URL(request.url());
    if (url.pathname.endsWith('/payments/list')) seen.push(url.searchParams);
  });
  return seen;
}

async function openCreate(page: Page) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/finance/operations/create');
  await page.getByRole('button', { name: 'Oluştur' }).waitFor();
}

async function chooseStudent(page: Page, name: string) {
  await pickOption(page, page.getByLabel('Adı Soyadı:'), `${name} - (${PERIOD})`);
  await planRow(page, 1).waitFor();
}

describe.skipIf(!sandbox)('payment create page against the sandbox', () => {
  it('sends instalments picked out of order in that order, then shows them paid; a different amount settles the oldest', async () => {
    const api = await service('Tahsilat Kasası');
    const page = await browser.page(wide);
    await openCreate(page);
    const created = posts(page, '/payments/create');

    await page.getByRole('button', { name: 'Oluştur' }).click();
    await page.getByText('Öğrenci seçin.').waitFor();
    expect(created).toHaveLength(0);

    await chooseStudent(page, 'Ece Koç');
    expect(await page.getByLabel('1. Taksit').getAttribute('data-state')).toBe('checked');
    await page.getByLabel('3. Taksit').click();
    await page.getByLabel('2. Taksit').click();
    await page.getByLabel('1. Taksit').click(); // the first open instalment stays picked
    expect(await page.getByLabel('Ödenen Tutar:').inputValue()).toBe('13.500,00');
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Nakit');
    await pickOption(page, page.getByLabel('Kasa'), api.label);
    await page.getByLabel('İşlem Tarihi:').fill(today());
    await page.getByLabel('Not').fill('Üç taksit');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Ödeme başarıyla oluşturuldu.');
    const body = created[0]!.postDataJSON();
    expect(body.selectedInstallments.map((r: { installmentNo: number }) => r.installmentNo)).toEqual([1, 3, 2]);
    expect(body).toMatchObject({ price: 13500, payment_method_id: 1, cash_id: api.cash, bank_id: null, differentPrice: false, invoicePermission: false });
    // The form is back to its defaults, the student too.
    await planRow(page, 1).waitFor({ state: 'detached' });

    await chooseStudent(page, 'Ece Koç');
    for (const n of [1, 2, 3]) await expect.poll(() => planRow(page, n).innerText()).toContain('Ödendi');
    expect(await page.getByLabel('4. Taksit').getAttribute('data-state')).toBe('checked');

    await page.getByLabel('Ödeme Tutarını Farklı Gir :').click();
    expect(await page.getByLabel('4. Taksit').isDisabled()).toBe(true);
    await page.getByLabel('Ödenen Tutar:').fill('0,5');
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Nakit');
    await pickOption(page, page.getByLabel('Kasa'), api.label);
    await page.getByLabel('İşlem Tarihi:').fill(today());
    await page.getByLabel('Not').fill('Ara ödeme');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await page.getByText('Lütfen ödeme tutarını belirtin.').waitFor();
    await page.getByLabel('Ödenen Tutar:').fill('100');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await expect.poll(() => created.length).toBe(2);
    await planRow(page, 1).waitFor({ state: 'detached' });
    expect(created[1]!.postDataJSON()).toMatchObject({ price: 100, differentPrice: true, selectedInstallments: [] });
    await chooseStudent(page, 'Ece Koç');
    await expect.poll(() => planRow(page, 4).innerText()).toContain('100,00');
    // No verified e-Arşiv access: the switch stays off with the notice.
    expect(await page.getByLabel('Otomatik e-Arşiv taslak fatura oluşturulsun.').isDisabled()).toBe(true);
    await page.getByText('(Doğrulanmış GIB bilgileriniz bulunmuyor.)').waitFor();
  });
});

/** The sandbox as the administrator sees it, from the test's side. */
async function service(box: string) {
  const apiUrl = sandbox!.apiUrl;
  const { call, authorization } = await serviceCaller(apiUrl, USERS.admin);
  const students = (await call('GET', '/registration/certain/list?id=1&page=1&name=kerem')) as { results: { id: number }[] };
  const student = students.results[0]!.id;
  // A cash box of the test's own, so the balances other tests watch stay as they expect.
  await call('POST', '/cashes/create', { company_id: 1, name: box });
  const cash = ((await call('GET', '/cashes/list?company_id=1')) as { unique_id: string; name: string }[]).find((c) => c.name === box)!.unique_id;
  return {
    cash,
    label: `${cash} - ${box}`,
    pay: (note: string, price = 100) =>
      (call('POST', '/payments/create', {
        payment_id: 1, registration_id: student, payment_method_id: 1, cash_id: cash, bank_id: null, price, payment_note: note,
        transaction_date: new Date().toISOString().slice(0, 10), expiration_date: '', differentPrice: true, selectedInstallments: [],
      }) as Promise<{ id: number }>),
    fail: (fault: object) => call('POST', '/sandbox/faults', fault),
    attachInvoice: async (id: number) => {
      const form = new FormData();
      form.append('file', new Blob(['%PDF-1.4 fatura'], { type: 'application/pdf' }), 'fatura.pdf');
      form.append('payment_id', String(id));
      form.append('company_id', '1');
      const response = await fetch(`${apiUrl}/payments/invoice/upload`, { method: 'POST', headers: { authorization }, body: form });
      if (!response.ok) throw new Error(`upload: ${response.status}`);
    },
  };
}

async function openList(page: Page, ready: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/finance/operations/lists');
  await row(page, ready).waitFor();
}

async function rowAction(page: Page, rowText: string, action: string) {
  await row(page, rowText).getByRole('button', { name: 'İşlemler' }).click();
  await page.getByRole('menuitem', { name: action }).click();
}

describe.skipIf(!sandbox)('payments list against the sandbox', () => {
  it('deletes one payment with the exact confirm, and in bulk lists the rows only up to five', async () => {
    const api = await service('Toplu Silme Kasası');
    for (const note of ['Silinecek', 'Toplu-1', 'Toplu-2', 'Toplu-3', 'Toplu-4', 'Toplu-5', 'Toplu-6']) await api.pay(note);
    const page = await browser.page(wide);
    await openList(page, 'Toplu-6');

    await rowAction(page, 'Silinecek', 'Ödemeyi Sil');
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain('Kerem Aslan kişisinin 100,00 ₺ ödemesini iptal etmek istiyor musunuz?');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Ödeme başarıyla silindi.');
    await row(page, 'Silinecek').waitFor({ state: 'detached' });

    for (let n = 1; n <= 6; n += 1) await row(page, `Toplu-${n}`).getByLabel('Satırı seç').click();
    await page.getByRole('button', { name: 'Seçilenleri Sil' }).click();
    await expect.poll(() => confirm.innerText()).toContain('6 adet ödemeyi silmek üzeresiniz. Bu işlem geri alınamaz.');
    expect(await confirm.innerText()).toContain('Toplam Tutar: 600,00 ₺');
    expect(await confirm.locator('[data-listing]').count()).toBe(0);
    await confirm.getByRole('button', { name: 'Vazgeç' }).click();
    await row(page, 'Toplu-6').getByLabel('Satırı seç').click();
    await page.getByRole('button', { name: 'Seçilenleri Sil' }).click();
    await expect.poll(() => confirm.locator('[data-listing]').innerText()).toContain('Kerem Aslan - 100,00 ₺');
    await confirm.getByRole('button', { name: '5 Ödemeyi Sil' }).click();
    await toastShown(page, '5 adet ödeme başarıyla silindi.');
    await row(page, 'Toplu-1').waitFor({ state: 'detached' });
    await row(page, 'Toplu-6').waitFor();
  });

  it('moves the money; a failed lock is told, offers only the lock again, then the payment is locked for edits', async () => {
    const api = await service('Virman Kasası');
    const paid = await api.pay('Virman edilecek', 250);
    const page = await browser.page(wide);
    await openList(page, 'Virman edilecek');
    await rowAction(page, 'Virman edilecek', 'Dekont Yazdır');
    const receipt = page.locator('[data-receipt]');
    await expect.poll(() => receipt.textContent()).toContain('Ödeme Dekontu');
    for (const text of ['Fatura Bilgileri', 'Adı Soyadı :', 'Kerem Aslan', 'Ödeme Türü :', 'Nakit', 'Virman edilecek', 'Toplam: 250,00 ₺']) {
      expect(await receipt.textContent()).toContain(text);
    }
    const transfers = posts(page, '/transfers/create');
    await api.fail({ method: 'POST', path: '/transfers/locking', status: 500, message: 'Kilit hatası', times: 1, when: { id: paid.id } });

    await rowAction(page, 'Virman edilecek', 'Virman Yap');
    const dialog = page.getByRole('dialog', { name: 'Virman Oluştur' });
    await expect.poll(() => dialog.innerText()).toContain('Virman Kasası');
    await pickOption(page, dialog.getByLabel('Hedef', { exact: true }), 'Banka');
    await pickOption(page, dialog.getByLabel('Hedef Banka Seçimi'), 'B-00001 - Ziraat Tahsilat Hesabı');
    await dialog.getByLabel('Açıklama').fill('Bankaya');
    await dialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Virman oluşturuldu ancak ödeme kilitlenemedi.');
    expect(transfers).toHaveLength(1);
    expect(transfers[0]!.postDataJSON()).toMatchObject({ source: 'kasa', source_id: api.cash, target: 'banka', target_id: 'B-00001', price: 250 });
    expect(transfers[0]!.postDataJSON().description).toMatch(/^Bankaya {2}- {2}\d+ nolu ödemede S-\d+ ID'li Kerem Aslan adlı öğrencinin/);

    await row(page, 'Virman edilecek').getByRole('button', { name: 'İşlemler' }).click();
    expect(await page.getByRole('menuitem', { name: 'Virman Yap' }).count()).toBe(0);
    await page.getByRole('menuitem', { name: 'Tekrar Kilitle' }).click();
    await toastShown(page, 'Virman başarıyla oluşturuldu.');
    expect(transfers).toHaveLength(1);

    await row(page, 'Virman edilecek').getByRole('button', { name: 'İşlemler' }).click();
    await expect.poll(() => page.getByRole('menuitem', { name: 'Virman Yap' }).isDisabled()).toBe(true);
    await page.getByRole('menuitem', { name: 'Ödemeyi Düzenle' }).click();
    await toastShown(page, 'Daha önce virman işlemi gerçekleştirilen ödemede düzenle işlemi gerçekleştirilemez!');
  });

  it('filters and clears, exports the page on screen, and changes the method of the selected payments', async () => {
    const api = await service('Yöntem Kasası');
    for (const note of ['Yöntem-1', 'Yöntem-2']) await api.pay(note, 150);
    const page = await browser.page(wide);
    const reads = listReads(page);
    await openList(page, 'Yöntem-2');

    for (const n of [1, 2]) await row(page, `Yöntem-${n}`).getByLabel('Satırı seç').click();
    const changes = posts(page, '/payments/bulk-update-method');
    await page.getByRole('button', { name: 'Ödeme Yöntemi Değiştir' }).click();
    const dialog = page.getByRole('dialog', { name: 'Toplu Ödeme Yöntemi Değiştir' });
    await expect.poll(() => dialog.innerText()).toContain('2 adet ödemenin ödeme yöntemini değiştirmek üzeresiniz.');
    expect(await dialog.innerText()).toContain('Toplam Tutar: 300,00 ₺');
    await dialog.getByRole('button', { name: 'Ödeme Yöntemini Güncelle' }).click();
    await dialog.getByText('Lütfen ödeme yöntemi seçin.').waitFor();
    await pickOption(page, dialog.getByLabel('Yeni Ödeme Yöntemi'), 'Havale / EFT');
    await dialog.getByRole('button', { name: 'Ödeme Yöntemini Güncelle' }).click();
    await dialog.getByText('Lütfen banka seçin.').waitFor();
    await pickOption(page, dialog.getByLabel('Banka'), 'B-00001 - Ziraat Tahsilat Hesabı');
    await dialog.getByRole('button', { name: 'Ödeme Yöntemini Güncelle' }).click();
    await toastShown(page, '2 adet ödemenin ödeme yöntemi güncellendi.');
    expect(changes[0]!.postDataJSON()).toMatchObject({ payment_method_id: 3, bank_id: 'B-00001', cash_id: null, payment_id: 1 });
    expect(changes[0]!.postDataJSON().ids).toHaveLength(2);
    await expect.poll(() => row(page, 'Yöntem-1').innerText()).toContain('Havale / EFT');
    expect(await page.getByRole('button', { name: 'Ödeme Yöntemi Değiştir' }).count()).toBe(0);

    // Filters wait for "Filtrele"; the switch applies at once; "Temizle" goes back to the defaults.
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Havale / EFT');
    await page.getByLabel('Başlangıç Tarihi:').fill(today());
    const before = reads.length;
    await page.getByRole('button', { name: 'Filtrele' }).click();
    await expect.poll(() => reads.length).toBe(before + 1);
    expect(Object.fromEntries(reads.at(-1)!)).toMatchObject({ payment_method_id: '3', start_date: isoToday(), page: '1', sortBy: 'desc', payment_id: '1' });
    await expect.poll(() => row(page, 'Yöntem-2').count()).toBe(1);
    await page.getByLabel('Vade Tarihli Olanları Göster').click();
    await expect.poll(() => reads.at(-1)!.get('is_active_expire_date')).toBe('true');
    await page.getByRole('button', { name: 'Temizle' }).click();
    await expect.poll(() => reads.at(-1)!.get('is_active_expire_date')).toBe('false');
    expect(Object.fromEntries(reads.at(-1)!)).toMatchObject({ payment_method_id: '', start_date: '', active_period: '', page: '1', limit: '10' });

    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Excel' }).click()]);
    expect(download.suggestedFilename()).toMatch(/^ödemeler_\d{8}_\d{6}\.xlsx$/);
    const book = parseSpreadsheet(new Uint8Array(await readFile((await download.path())!)), { dateFormat: 'dd.MM.yyyy', parseRaw: false });
    const cells = await book.rows('Ödemeler');
    expect(cells[0]).toEqual(['Ödeme No.', 'Öğrenci', 'Ödeme Yöntemi', 'Ödenen Tutar', 'Not', 'Vade Tarihi', 'Ödeme Tarihi']);
    expect(cells).toHaveLength(11);
    expect(cells.find((line) => line[4] === 'Yöntem-2')?.slice(1, 4)).toEqual(['Kerem Aslan', 'Havale / EFT', '150,00 TL']);
  });

  it('uploads an invoice file: required, then the image or PDF kept with the payment', async () => {
    const api = await service('Yükleme Kasası');
    await api.pay('Fatura yüklenecek');
    const page = await browser.page(wide);
    await openList(page, 'Fatura yüklenecek');
    const uploads = posts(page, '/payments/invoice/upload');
    await rowAction(page, 'Fatura yüklenecek', 'Fatura Yükle');
    const dialog = page.getByRole('dialog', { name: 'Fatura Yükle' });
    await dialog.getByRole('button', { name: 'Yükle', exact: true }).click();
    await dialog.getByText('Lütfen fatura yükleyin.').waitFor();
    expect(await dialog.locator('input[type=file]').getAttribute('accept')).toBe('image/png, image/jpeg, image/jpg, application/pdf');
    await dialog.locator('input[type=file]').setInputFiles({ name: 'fatura.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4 fatura') });
    await dialog.getByRole('button', { name: 'Yükle', exact: true }).click();
    await toastShown(page, 'Fatura başarıyla yüklendi');
    expect(uploads[0]!.headers()['content-type']).toMatch(/^multipart\/form-data/);
    await row(page, 'Fatura yüklenecek').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Faturayı Görüntüle' }).waitFor();
    expect(await page.getByRole('menuitem', { name: 'Fatura Yükle' }).count()).toBe(0);
  });

  it('opens an uploaded invoice outside and deletes it with its confirm', async () => {
    const api = await service('Fatura Kasası');
    const { id } = await api.pay('Faturalı ödeme');
    await api.attachInvoice(id);
    const page = await browser.page(wide);
    await openList(page, 'Faturalı ödeme');
    const popup = page.waitForEvent('popup');
    await rowAction(page, 'Faturalı ödeme', 'Faturayı Görüntüle');
    expect((await popup).url()).toMatch(/\/payment-invoices\/[0-9a-f]{32}\.pdf$/);

    await rowAction(page, 'Faturalı ödeme', 'Faturayı Sil');
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain('Kerem Aslan kişisinin yüklenen faturasını silmek istediğinize emin misiniz?');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Fatura başarıyla silindi.');
    await row(page, 'Faturalı ödeme').getByRole('button', { name: 'İşlemler' }).click();
    await expect.poll(() => page.getByRole('menuitem', { name: 'Faturayı Görüntüle' }).count()).toBe(0);
  });

  it('edits a payment in its sheet: the amount above 0, the record sent back with the changed fields', async () => {
    const api = await service('Düzenleme Kasası');
    await api.pay('Düzenlenecek', 300);
    const page = await browser.page(wide);
    await openList(page, 'Düzenlenecek');
    const updates = posts(page, '/payments/update');
    await rowAction(page, 'Düzenlenecek', 'Ödemeyi Düzenle');
    const sheet = page.getByRole('dialog', { name: 'Ödeme Güncelle' });
    await expect.poll(() => sheet.getByLabel('Not').inputValue()).toBe('Düzenlenecek');
    await sheet.getByLabel('Ödenen Tutar').fill('0');
    await sheet.getByLabel('Not').fill('Düzeltildi');
    await sheet.getByRole('button', { name: 'Güncelle' }).click();
    await sheet.getByText('Lütfen ödeme tutarını belirtin.').waitFor();
    expect(updates).toHaveLength(0);
    await sheet.getByLabel('Ödenen Tutar').fill('120');
    await sheet.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Ödeme başarıyla güncellendi.');
    expect(updates[0]!.postDataJSON()).toMatchObject({ price: 120, payment_note: 'Düzeltildi', cash_id: api.cash, payment_method_id: 1, payment_id: 1, registration: { name_lastname: 'Kerem Aslan' } });
    await row(page, 'Düzeltildi').waitFor();
  });
});

describe.skipIf(!sandbox)('payments without the keys', () => {
  it('shows the not-allowed card on the list and the create page, and the service refuses the list too', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.teacher, '/finance/operations/lists');
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
    await page.goto(`${appUrl}/finance/operations/create`);
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
    const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.teacher);
    const refused = await fetch(`${sandbox!.apiUrl}/payments/list?payment_id=1`, { headers: { authorization: `Bearer ${tokens.access.token}` } });
    expect(refused.status).toBe(403);
  });
});
