import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceCaller, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1400, height: 900 } };

type Account = { id: number; unique_id: string; name?: string; account_name?: string; bakiye: number };

/** The sandbox as the administrator sees it, from the test's side. */
async function service() {
  const apiUrl = sandbox!.apiUrl;
  const { call } = await serviceCaller(apiUrl, USERS.admin);
  const cashes = () => call('GET', '/cashes/list?company_id=1') as Promise<Account[]>;
  return {
    cashes,
    cash: async (name: string) => (await cashes()).find((account) => account.name === name)!,
    book: (movement: object) => call('POST', '/sandbox/finance/movements', { company_id: 1, ...movement }),
    fail: (fault: object) => call('POST', '/sandbox/faults', fault),
  };
}

async function openPage(page: Page, path: string, ready: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
  await row(page, ready).waitFor();
}

async function rowAction(page: Page, rowText: string, action: string) {
  await row(page, rowText).getByRole('button', { name: 'İşlemler' }).click();
  await page.getByRole('menuitem', { name: action }).click();
}

describe.skipIf(!sandbox)('cash boxes, bank accounts, transfers and the end-of-day report against the sandbox', () => {
  it('creates, edits and deletes a cash box and a bank account; the IBAN reaches the service compact', async () => {
    const page = await browser.page(wide);
    await openPage(page, '/finance/cashes', 'Merkez Kasa');

    await page.getByRole('button', { name: 'Kasa Oluştur' }).click();
    const create = page.getByRole('dialog', { name: 'Kasa Oluştur' });
    await create.getByRole('button', { name: 'Oluştur' }).click();
    await create.getByText('Kasa adı belirtin.').waitFor();
    await create.getByLabel('Adı').fill('Etüt Kasası');
    await create.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Kasa başarıyla oluşturuldu.');
    await expect.poll(() => row(page, 'Etüt Kasası').innerText()).toContain('0,00 ₺');

    await rowAction(page, 'Etüt Kasası', 'Güncelle');
    const edit = page.getByRole('dialog', { name: 'Kasa Bilgilerini Düzenle' });
    expect(await edit.getByLabel('Adı').inputValue()).toBe('Etüt Kasası');
    await edit.getByLabel('Adı').fill('Akşam Etüt Kasası');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Kasa başarıyla güncellendi.');

    await rowAction(page, 'Akşam Etüt Kasası', 'Sil');
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain('Akşam Etüt Kasası hesabını silmek istediğinize emin misiniz?');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Kasa başarıyla silindi.');
    await row(page, 'Akşam Etüt Kasası').waitFor({ state: 'detached' });

    await page.getByRole('link', { name: 'Bankalar', exact: true }).first().click();
    await row(page, 'Ziraat Tahsilat Hesabı').waitFor();
    // A logo that does not load shows the bank's name instead.
    await expect.poll(() => row(page, 'Kuveyt Türk Maaş Hesabı').locator('[data-logo-fallback]').innerText()).toBe('Kuveyt Türk');

    const creates = posts(page, '/banks/create');
    await page.getByRole('button', { name: 'Banka Oluştur' }).click();
    const sheet = page.getByRole('dialog', { name: 'Banka Oluştur' });
    await pickOption(page, sheet.getByLabel('Banka', { exact: true }), 'Akbank');
    await sheet.getByLabel('Hesap Adı').fill('Akbank Burs Hesabı');
    await sheet.getByLabel('Hesap Numarası').fill('12345');
    await sheet.getByLabel('Şube').fill('Moda');
    await sheet.getByLabel('IBAN').fill('TR33 0006 1005 1978 6457 8413 26');
    expect(await sheet.getByLabel('IBAN').inputValue()).toBe('TR 3300 0610 05 19 7864 5784 1326');
    await sheet.getByLabel('Tanımlı cihazı var mı?').click();
    await sheet.getByLabel('Blokaj Gün Sayısı').fill('0');
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await sheet.getByText('Geçersiz gün sayısı girdiniz.').waitFor();
    await sheet.getByLabel('Blokaj Gün Sayısı').fill('7');
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Banka başarıyla oluşturuldu.');
    expect(creates.map((request) => request.postDataJSON())).toEqual([
      {
        bank_id: 4, account_name: 'Akbank Burs Hesabı', account_no: '12345', bank_branch: 'Moda', iban: 'TR330006100519786457841326',
        is_pos: true, blockage_day: 7, company_id: 1,
      },
    ]);

    const updates = posts(page, '/banks/update');
    await rowAction(page, 'Akbank Burs Hesabı', 'Güncelle');
    const editSheet = page.getByRole('dialog', { name: 'Banka Bilgilerini Düzenle' });
    await editSheet.getByLabel('Şube').fill('Moda Çarşı');
    await editSheet.getByLabel('Tanımlı cihazı var mı?').click();
    await editSheet.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Banka başarıyla güncellendi.');
    expect(updates[0]!.postDataJSON()).toMatchObject({
      bank_branch: 'Moda Çarşı', iban: 'TR330006100519786457841326', account_no: '12345', is_pos: false, blockage_day: null,
    });

    await rowAction(page, 'Akbank Burs Hesabı', 'Sil');
    await page.getByRole('alertdialog').getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Banka başarıyla silindi.');
    await row(page, 'Akbank Burs Hesabı').waitFor({ state: 'detached' });
  });

  it('shows an account through its overview, four ledgers and a detail panel', async () => {
    const api = await service();
    const cash = await api.cash('Kantin Kasası');
    await api.book({
      account: cash.unique_id, kind: 'payments', direction: 'Gelir', price: '1500.50',
      display: { payment_method: { name: 'Nakit' }, user_info: { unique_id: 'OGR-1', identity: '10000000146', name_lastname: 'Ali Yıldız' } },
      description: 'Eylül taksiti',
    });
    await api.book({ account: cash.unique_id, kind: 'income-expenses', direction: 'Gider', price: '200', display: { type: { type_name: 'Kırtasiye' } } });
    await api.book({ account: cash.unique_id, kind: 'current-account-activities', direction: 'Gelir', price: '75.25', display: { current_account_info: { name: '', company_name: 'Kalem A.Ş.' } } });

    const page = await browser.page(wide);
    await openPage(page, '/finance/cashes', 'Kantin Kasası');
    await rowAction(page, 'Kantin Kasası', 'Kasa Detayları');
    await page.waitForURL((url) => url.pathname === `/finance/cashes/details/${cash.id}`);
    await expect.poll(() => page.locator('[data-figure="Gelir"]').innerText()).toContain('1.575,75 ₺');
    expect(await page.locator('[data-figure="Gider"]').innerText()).toContain('200,00 ₺');
    await expect.poll(() => page.locator('[data-overview="payments"]').innerText()).toContain('Bakiye : 1.500,50 ₺');

    await page.getByRole('tab', { name: 'Ödemeler' }).click();
    const payment = row(page, 'Nakit');
    await expect.poll(() => payment.innerText()).toContain(cash.unique_id);
    expect(await page.getByRole('tabpanel').getByRole('columnheader', { name: 'Kasa ID' }).count()).toBe(1);
    await payment.getByRole('button', { name: 'Detay' }).click();
    const panel = page.getByRole('dialog', { name: 'Ödeme Hareketi Detayları' });
    await expect.poll(() => panel.innerText()).toContain('Ali Yıldız');
    expect(await panel.innerText()).toContain('Eylül taksiti');
    await panel.getByText('Kapat', { exact: true }).click();
    await panel.waitFor({ state: 'detached' });

    await page.getByRole('tab', { name: 'Gelir/Giderler' }).click();
    await page.getByText('Gelir Gider Kayıtları').waitFor();
    await expect.poll(() => page.getByRole('tabpanel').getByRole('row').nth(1).innerText()).toContain('Gider');
    // The service types the activity from the current account's side ("Gider"); the ledger shows the cash box's.
    await page.getByRole('tab', { name: 'Cari Hesap Hareketleri' }).click();
    await expect.poll(() => page.getByRole('tabpanel').getByRole('row').nth(1).innerText()).toContain('Gelir');
    await page.getByRole('tab', { name: 'Virmanlar' }).click();
    await expect.poll(() => page.getByRole('tabpanel').innerText()).toContain('Virman Kayıtları');
    expect(await page.getByRole('tabpanel').getByRole('link', { name: 'Virman İşlemleri' }).getAttribute('href')).toContain('/finance/transfer');
  });

  it('creates, edits and deletes a transfer, and both balances follow', async () => {
    const api = await service();
    const [merkez0, kantin0] = [await api.cash('Merkez Kasa'), await api.cash('Kantin Kasası')];
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/finance/transfer');
    await page.getByRole('row').nth(1).waitFor();

    const creates = posts(page, '/transfers/create');
    await page.getByRole('button', { name: 'Virman Oluştur' }).click();
    const sheet = page.getByRole('dialog', { name: 'Virman Oluştur' });
    await pickOption(page, sheet.getByLabel('Kaynak', { exact: true }), 'Kasa');
    await pickOption(page, sheet.getByLabel('Kaynak Kasa Seçimi'), `${merkez0.unique_id} - Merkez Kasa`);
    await pickOption(page, sheet.getByLabel('Hedef', { exact: true }), 'Kasa');
    await pickOption(page, sheet.getByLabel('Hedef Kasa Seçimi'), `${merkez0.unique_id} - Merkez Kasa`);
    await sheet.getByLabel('Tutar').fill('0');
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await sheet.getByText('Kaynak ve hedef aynı hesap olamaz.').waitFor();
    await sheet.getByText("Tutar 0'dan büyük olmalıdır.").waitFor();
    await pickOption(page, sheet.getByLabel('Hedef Kasa Seçimi'), `${kantin0.unique_id} - Kantin Kasası`);
    await sheet.getByLabel('Tutar').fill('1.250,25');
    await sheet.getByLabel('Açıklama').fill('Kantin bozuk para');
    // A refused save keeps the sheet open with what was typed; the next press goes through.
    // Narrowed to this transfer: other tests move money through the same path of the shared sandbox.
    await api.fail({ method: 'POST', path: '/transfers/create', status: 503, message: 'Servis şu anda yanıt vermiyor.', times: 1, when: { description: 'Kantin bozuk para' } });
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Servis şu anda yanıt vermiyor.');
    expect(await sheet.getByLabel('Tutar').inputValue()).toBe('1.250,25');
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Virman başarıyla oluşturuldu.');
    expect(creates.map((request) => request.postDataJSON())).toEqual(Array(2).fill(
      { description: 'Kantin bozuk para', price: '1250.25', target_id: kantin0.unique_id, source_id: merkez0.unique_id, target: 'kasa', source: 'kasa', company_id: 1 },
    ));
    const created = row(page, `${kantin0.unique_id} - Kantin Kasası`).filter({ hasText: '1.250,25 ₺' });
    await created.waitFor();
    expect((await api.cash('Merkez Kasa')).bakiye).toBeCloseTo(merkez0.bakiye - 1250.25, 2);
    expect((await api.cash('Kantin Kasası')).bakiye).toBeCloseTo(kantin0.bakiye + 1250.25, 2);

    // The cash list shows the moved balance on its next visit.
    await page.getByRole('link', { name: 'Kasalar', exact: true }).first().click();
    const kantinBalance = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(kantin0.bakiye + 1250.25);
    await expect.poll(() => row(page, 'Kantin Kasası').innerText()).toContain(`${kantinBalance} ₺`);
    await page.getByRole('link', { name: 'Virman İşlemleri', exact: true }).first().click();

    const updates = posts(page, '/transfers/update');
    await row(page, `${kantin0.unique_id} - Kantin Kasası`).filter({ hasText: '1.250,25 ₺' }).getByRole('button', { name: 'Güncelle' }).click();
    const edit = page.getByRole('dialog', { name: 'Virman Bilgilerini Düzenle' });
    await edit.getByLabel('Tutar').fill('1.000');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Virman başarıyla güncellendi.');
    expect(updates[0]!.postDataJSON()).toMatchObject({ price: '1000', description: 'Kantin bozuk para', source: 'kasa', source_id: merkez0.unique_id });
    expect((await api.cash('Kantin Kasası')).bakiye).toBeCloseTo(kantin0.bakiye + 1000, 2);

    await row(page, `${kantin0.unique_id} - Kantin Kasası`).filter({ hasText: '1.000,00 ₺' }).getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain(`${merkez0.unique_id}-Merkez Kasa kaynağından`);
    expect(await confirm.innerText()).toContain(`${kantin0.unique_id}-Kantin Kasası hedefine doğru gerçekleştirilen 1.000,00 ₺ 'lik virman`);
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Virman başarıyla silindi.');
    expect((await api.cash('Merkez Kasa')).bakiye).toBeCloseTo(merkez0.bakiye, 2);
    expect((await api.cash('Kantin Kasası')).bakiye).toBeCloseTo(kantin0.bakiye, 2);
  });

  it('asks the report afresh on each press, refuses a reversed range and prints the sections and totals', async () => {
    const api = await service();
    await api.book({ account: (await api.cash('Merkez Kasa')).unique_id, kind: 'payments', direction: 'Gelir', price: '321.45', description: 'Rapor ödemesi' });
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/finance/operations/end-of-day-report');
    const asked = posts(page, '/payments/end-of-day-report');
    const button = page.getByRole('button', { name: 'Rapor Al' });
    await button.click();
    await page.getByText('Rapor ödemesi').first().waitFor();
    await expect.poll(() => button.isEnabled()).toBe(true);
    await button.click();
    await expect.poll(() => asked.length).toBe(2);
    expect(asked[0]!.postDataJSON()).toEqual(asked[1]!.postDataJSON());

    // A failed run keeps the last report on screen.
    await api.fail({ method: 'POST', path: '/payments/end-of-day-report', status: 500, message: 'Rapor hazırlanamadı.', times: 1 });
    await expect.poll(() => button.isEnabled()).toBe(true);
    await button.click();
    await toastShown(page, 'Rapor hazırlanamadı.');
    await expect.poll(() => asked.length).toBe(3);
    expect(await page.getByText('Rapor ödemesi').first().isVisible()).toBe(true);

    const print = page.locator('.print-sheet');
    const printed = await print.textContent();
    for (const text of ['Gün Sonu Raporu', 'Gelirler', 'Giderler', 'Kasalar', 'Banka Hesapları', 'Rapor ödemesi', 'Kasa Toplam Bakiye:', 'Genel Toplam:']) {
      expect(printed).toContain(text);
    }
    expect(await print.locator('[data-print-section="expenseReport"]').textContent()).toMatch(/Gider bilgisi bulunmuyor|Gider Tipi/);

    // An end before the start: no request, the message on the end date.
    await page.getByLabel('Başlangıç Tarih:').fill('02.01.2099');
    await page.getByLabel('Başlangıç Tarih:').blur();
    await page.getByLabel('Bitiş Tarih:').fill('01.01.2099');
    await page.getByLabel('Bitiş Tarih:').blur();
    await button.click();
    await page.getByText('Başlangıç tarihi, bitiş tarihinden büyük olamaz').waitFor();
    expect(asked.length).toBe(3);
  });
});
