import type { Locator, Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceCaller, signInAt, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1400, height: 900 } };

type Row = Record<string, unknown> & { id: number };

/** The sandbox as the administrator sees it, from the test's side. */
async function service() {
  const apiUrl = sandbox!.apiUrl;
  const { call } = await serviceCaller(apiUrl, USERS.admin);
  const cashes = () => call<(Row & { name: string; unique_id: string; bakiye: number })[]>('GET', '/cashes/list?company_id=1');
  const cash = async (name: string) => (await cashes()).find((account) => account.name === name)!;
  return {
    cash,
    /** A cash box of the test's own, which no other test books on. */
    newCash: async (name: string) => {
      await call('POST', '/cashes/create', { company_id: 1, name });
      return cash(name);
    },
    accounts: async () => (await call<{ results: Row[] }>('GET', '/current-accounts/list?company_id=1&limit=100')).results,
    students: async () => (await call<{ results: Row[] }>('GET', '/registration/certain/list?id=1&page=1&limit=100')).results,
    /** The student's payments noted so: other tests pay the same students meanwhile. */
    paymentsNoted: async (student: number, note: string) =>
      (await call<{ results: Row[] }>('GET', `/payments/list?payment_id=1&limit=1000&registration_id=${student}`)).results.filter(
        (payment) => payment.payment_note === note,
      ),
  };
}

async function open(page: Page, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
}

const sheet = (page: Page, title: string) => page.getByRole('dialog', { name: title });

/** A list row by any text in it (the name cell also holds the e-mail and the link badge). */
const rowWith = (page: Page, text: string) => page.getByRole('row').filter({ hasText: text });

describe.skipIf(!sandbox)('current accounts, income/expenses and the payment import against the sandbox', () => {
  it('creates individual, corporate and student-linked accounts; a linked one is not editable here', async () => {
    const api = await service();
    const page = await browser.page(wide);
    await open(page, '/finance/current-accounts');
    await rowWith(page, 'Kırtasiye Dünyası Ltd. Şti.').waitFor();

    await page.getByRole('button', { name: 'Cari Hesap Ekle' }).click();
    let form = sheet(page, 'Cari Hesap Kaydı Oluştur');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await form.getByText('Lütfen cari hesap adını belirtin.').waitFor();
    await form.getByLabel('Adı', { exact: true }).fill('Deniz');
    await form.getByLabel('Soyadı').fill('Kaya');
    await form.getByLabel('TC Kimlik No').fill('01234567891');
    await form.getByLabel('Telefon No').fill('5321234567');
    await form.getByLabel('Mail Adresi').fill('deniz.kaya@example.com');
    await form.getByLabel('Adres', { exact: true }).fill('Moda, İstanbul');
    const created = posts(page, '/current-accounts/create');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Cari hesap başarıyla oluşturuldu.');
    expect(created[0]!.postDataJSON()).toMatchObject({ isCompany: 'Personal', unique_id: '', identity: '01234567891', phone: 5321234567 });

    await page.getByRole('button', { name: 'Cari Hesap Ekle' }).click();
    form = sheet(page, 'Cari Hesap Kaydı Oluştur');
    await form.getByRole('radio', { name: 'Kurumsal Hesap' }).check();
    await form.getByLabel('Firma Tam Adı').fill('Ege Temizlik A.Ş.');
    await form.getByLabel('Vergi Dairesi').fill('Kadıköy');
    await form.getByLabel('Vergi No').fill('0987654321');
    await form.getByLabel('Telefon No').fill('2163334455');
    await form.getByLabel('Mail Adresi').fill('ege@example.com');
    await form.getByLabel('Adres', { exact: true }).fill('Kozyatağı');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await form.waitFor({ state: 'detached' });

    // A student not linked yet (the demo links the first one).
    const student = (await api.students())[3]!;
    await page.getByRole('button', { name: 'Cari Hesap Ekle' }).click();
    form = sheet(page, 'Cari Hesap Kaydı Oluştur');
    await form.getByRole('radio', { name: 'Öğrenci' }).check();
    await pickOption(page, form.getByLabel('Öğrenci Seçin:'), String(student.name_lastname));
    expect(await form.getByLabel('Adı', { exact: true }).isDisabled()).toBe(true);
    await form.getByText('Öğrenci seçiminde cari hesap bilgileri değiştirilemez.').waitFor();
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await form.waitFor({ state: 'detached' });

    const accounts = await api.accounts();
    const linked = accounts.find((account) => account.unique_id === student.unique_id)!;
    expect(linked.description).toBe(`${String(student.unique_id)} ID numaralı öğrenci kaydından otomatik oluşturulmuştur.`);
    expect(accounts.find((account) => account.company_name === 'Ege Temizlik A.Ş.')!.tax_number).toBe('0987654321');

    // The list shows the link badge; the linked row offers no "Güncelle", the others do.
    const name = `${String(linked.name)} ${String(linked.surname)}`;
    await rowWith(page, 'Deniz Kaya').waitFor();
    const linkedRow = rowWith(page, name);
    expect(await linkedRow.getByText('Öğrenci', { exact: true }).count()).toBe(1);
    // Two actions are left, shown as buttons.
    await linkedRow.getByRole('button', { name: 'Detay' }).waitFor();
    expect(await linkedRow.getByRole('button', { name: 'Güncelle' }).count()).toBe(0);
    await rowWith(page, 'Deniz Kaya').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Güncelle' }).waitFor();
    await page.keyboard.press('Escape');

    await page.getByPlaceholder('Cari Hesap Ara').fill('ege');
    await expect.poll(() => page.getByRole('row').count()).toBe(2);
  });

  it('books the four kinds from the detail page, the cash box following; the edit sheet is locked until opened', async () => {
    const api = await service();
    const account = (await api.accounts()).find((row) => row.company_name === 'Kırtasiye Dünyası Ltd. Şti.')!;
    const cash = await api.newCash('Cari Test Kasası');
    const page = await browser.page(wide);
    await open(page, `/finance/current-accounts/lists/detail/${account.id}`);
    await page.getByRole('heading', { name: 'Kırtasiye Dünyası Ltd. Şti.' }).waitFor();
    const figure = (label: string) => page.locator(`[data-figure="${label}"]`).innerText();
    const before = { alacak: await figure('Alacak') };
    expect(before.alacak).toContain('20.000,00 ₺');

    const enter = async (kind: string, title: string, amount: string, success: string) => {
      await page.locator('[data-account-actions]').click();
      await page.getByRole('menuitem', { name: kind }).click();
      const form = sheet(page, title);
      await form.getByLabel('Tutar:').fill(amount);
      await form.getByLabel('İşlem Tarihi:').fill(new Date().toLocaleDateString('tr-TR', { day: '2-digit', month: '2-digit', year: 'numeric' }));
      await pickOption(page, form.getByLabel('Ödeme Yöntemi:'), 'Nakit');
      await form.getByRole('button', { name: 'Oluştur' }).click();
      await form.getByText('Lütfen kasa seçiniz.').waitFor();
      await pickOption(page, form.getByLabel('Kasa'), `${cash.unique_id} - Cari Test Kasası`);
      await form.getByRole('button', { name: 'Oluştur' }).click();
      await toastShown(page, success);
    };
    await enter('Ödeme Yap', 'Ödeme Oluştur', '100', 'Cari hesap için ödeme yapma işlemi başarıyla oluşturuldu.');
    await enter('Tahsilat Yap', 'Tahsilat Oluştur', '40', 'Cari hesap için tahsilat yapma işlemi başarıyla oluşturuldu.');
    expect((await api.cash('Cari Test Kasası')).bakiye).toBeCloseTo(-60, 2);
    await enter('Cariyi Alacaklandır', 'Cariyi Alacaklandır', '1000', 'Cari alacaklandırma başarıyla tamamlandı.');
    await enter('Cariyi Borçlandır', 'Cariyi Borçlandır', '300', 'Cari borçlandırma başarıyla tamamlandı.');
    // Credits and debits change only what the account is owed.
    expect((await api.cash('Cari Test Kasası')).bakiye).toBeCloseTo(-60, 2);
    await expect.poll(() => figure('Alacak')).toContain('21.100,00 ₺');
    expect(await figure('Borç')).toContain('340,00 ₺');
    expect(await figure('Bakiye')).toContain('20.760,00 ₺');

    // The edit sheet: locked, a save without changes sends nothing, then a delete.
    const updates = posts(page, '/current-accounts/activities/update');
    await row(page, 'Cariyi Borçlandırma').filter({ hasText: '300,00' }).getByRole('button', { name: 'İşlemler' }).click();
    const edit = sheet(page, 'Tahsilat İşlemleri');
    await edit.getByText('Düzenleme kapalı').waitFor();
    expect(await edit.getByLabel('Tutar:').isDisabled()).toBe(true);
    await edit.getByRole('button', { name: 'Düzenlemeyi Aç' }).click();
    expect(await edit.getByLabel('Tutar:').isDisabled()).toBe(false);
    await edit.getByRole('button', { name: 'Düzenle' }).click();
    await edit.waitFor({ state: 'detached' });
    expect(updates).toHaveLength(0);

    await row(page, 'Cariyi Borçlandırma').filter({ hasText: '300,00' }).getByRole('button', { name: 'İşlemler' }).click();
    await sheet(page, 'Tahsilat İşlemleri').getByRole('button', { name: 'Sil' }).click();
    const question = page.getByRole('alertdialog');
    await question.getByText('300,00 ₺').waitFor();
    await question.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Cari hesap hareket kaydı başarıyla silindi.');
    await expect.poll(() => figure('Borç')).toContain('40,00 ₺');

    // The cash box's ledger lists the payment.
    await page.goto(`${appUrl}/finance/cashes/details/${cash.id}`);
    await page.getByRole('tab', { name: 'Cari Hesap Hareketleri' }).click();
    await expect.poll(() => page.getByRole('tabpanel').innerText()).toContain('100,00 ₺');
  });

  it('keeps income/expense types and entries, the entry time shown three hours on and sent back as shown', async () => {
    const page = await browser.page(wide);
    await open(page, '/finance/income/types');
    await page.getByRole('button', { name: 'Gelir/Gider Tipi Ekle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Gelir/Gider Tipi Ekle' });
    await dialog.getByRole('button', { name: 'Ekle' }).click();
    await dialog.getByText('Lütfen tip belirtin').waitFor();
    await pickOption(page, dialog.getByLabel('Tip', { exact: true }), 'Gelir');
    await dialog.getByLabel('Tip Adı').fill('Bağış');
    await dialog.getByRole('button', { name: 'Ekle' }).click();
    await toastShown(page, 'Gelir/Gider tipi başarıyla eklendi.');
    await row(page, 'Bağış').waitFor();

    // Created before the page warms the cash lookup.
    const cash = await (await service()).newCash('Bağış Kasası');
    await page.goto(`${appUrl}/finance/income/list`);
    await page.getByRole('button', { name: 'Gelir/Gider Ekle' }).click();
    const form = sheet(page, 'Gelir/Gider Ekle');
    await pickOption(page, form.getByLabel('Tipi'), 'Gelir - Bağış');
    await pickOption(page, form.getByLabel('Kasa/Banka Seçimi'), 'Kasa');
    await pickOption(page, form.getByLabel('Kasa', { exact: true }), `${cash.unique_id} - Bağış Kasası`);
    await form.getByLabel('İşlem Tarihi').fill('2025-12-20T12:00');
    await form.getByLabel('Tutar').fill('250');
    await form.getByLabel('Açıklama').fill('Veli bağışı');
    const created = posts(page, '/incomeExpenses/create');
    await form.getByRole('button', { name: 'Ekle' }).click();
    await toastShown(page, 'Gelir/Gider başarıyla eklendi.');
    expect(created[0]!.postDataJSON()).toMatchObject({ transaction_date: '2025-12-20T12:00', cash_bank: 'cash', price: 250 });
    // Stored as 09:00 UTC, shown as it was typed.
    await expect.poll(() => row(page, 'Veli bağışı').innerText()).toContain('20.12.2025 12:00');

    const updated = posts(page, '/incomeExpenses/update');
    await row(page, 'Veli bağışı').getByRole('button', { name: 'Güncelle' }).click();
    const edit = sheet(page, 'Gelir/Gider Güncelle');
    expect(await edit.getByLabel('İşlem Tarihi').inputValue()).toBe('2025-12-20T12:00');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Gelir/Gider başarıyla güncellendi.');
    expect(updated[0]!.postDataJSON()).toMatchObject({ transaction_date: '2025-12-20T12:00' });
    await expect.poll(() => row(page, 'Veli bağışı').innerText()).toContain('20.12.2025 12:00');
  });

  it('shows the not-allowed card to a user without the current-account key', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.teacher);
    await page.goto(`${appUrl}/finance/current-accounts`);
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
  });

  it('imports a CSV of payments: the valid rows are paid, the history counts every row', async () => {
    const api = await service();
    // The demo's own students, oldest first: other files add students meanwhile and move them to another branch.
    const [first, second] = (await api.students()).sort((a, b) => Number(a.id) - Number(b.id));
    await api.newCash('Aktarım Kasası');
    const note = `Ekstre ${Date.now()}`;
    const page = await browser.page(wide);
    await open(page, '/bulk-transactions/payments');
    await page.getByRole('button', { name: 'Toplu İşlem', exact: true }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('heading', { name: 'Ödeme Verilerini Yükle' }).waitFor();
    const csv = [
      'Adı Soyadı;Ödeme Yöntemi;Banka;Kasa;İşlem Tarihi;Ödeme Tutarı;Ödeme Notu',
      `${String(first!.name_lastname)};Nakit;;Aktarım Kasası;01.12.2025;150;${note}`,
      `${String(second!.name_lastname)};Nakit;;Aktarım Kasası;2025-12-02;75,50;${note}`,
      `${String(second!.name_lastname)};Nakit;;Aktarım Kasası;;10;`,
    ].join('\n');
    await dialog.locator('[data-import-file]').setInputFiles({ name: 'odemeler.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
    await next(dialog, 'header');
    await next(dialog, 'match');
    await expect.poll(() => dialog.getAttribute('data-step')).toBe('validate');
    await dialog.getByRole('button', { name: 'Onayla' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Gönder' }).click();
    await dialog.waitFor({ state: 'detached', timeout: 30_000 });

    await expect.poll(() => page.getByRole('row').nth(1).innerText()).toMatch(/Ödeme\s+2\s+1\s+3/);
    expect((await api.paymentsNoted(first!.id, note)).map((payment) => [payment.price, payment.transaction_date])).toEqual([[150, '2025-12-01']]);
    expect((await api.paymentsNoted(second!.id, note)).map((payment) => [payment.price, payment.transaction_date])).toEqual([[75.5, '2025-12-02']]);
    expect((await api.cash('Aktarım Kasası')).bakiye).toBeCloseTo(225.5, 2);
  });
});

async function next(dialog: Locator, step: string) {
  await expect.poll(() => dialog.getAttribute('data-step'), { timeout: 20_000 }).toBe(step);
  await dialog.getByRole('button', { name: 'İleri' }).click();
}
