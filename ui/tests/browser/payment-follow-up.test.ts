import type { Page, Request } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceCaller, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1400, height: 900 } };
const PERIOD = '2025-2026 Eğitim Öğretim Yılı';

async function open(page: Page, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
}

/** Every read of a path, from now on, as its query. */
function reads(page: Page, part: string): URLSearchParams[] {
  const seen: URLSearchParams[] = [];
  page.on('request', (request: Request) => {
    const url = new URL(request.url());
    if (url.pathname.endsWith(part) && request.method() === 'GET') seen.push(url.searchParams);
  });
  return seen;
}

/** The overdue rows have two actions, shown as buttons in the row. */
const rowAction = (page: Page, rowText: string, action: string) => row(page, rowText).getByRole('button', { name: action }).click();

async function service() {
  const apiUrl = sandbox!.apiUrl;
  const { call } = await serviceCaller(apiUrl, USERS.admin);
  return { call };
}

describe.skipIf(!sandbox)('debt inquiry and overdue payments against the sandbox', () => {
  it('shows a student\'s summary and payments and puts the same into the print area', async () => {
    const page = await browser.page(wide);
    await open(page, '/finance/operations/debt-inquiry');
    const asked = posts(page, '/payments/debt/inquiry');
    await page.getByRole('button', { name: 'Sorgula' }).click();
    await page.getByText('Öğrenci seçin.').waitFor();
    await pickOption(page, page.getByLabel('Adı Soyadı:'), `Burak Şahin - (${PERIOD})`);
    await page.getByRole('button', { name: 'Sorgula' }).click();
    await page.getByText('Kayıt Ücreti :').waitFor();
    const results = page.locator('dl').filter({ hasText: 'Toplam Ödenen Ücret :' });
    for (const text of ['5.250,50 ₺', '45.000,00 ₺', 'Toplam Taksit :10', 'Her Ayın 5. Günü', 'Taksit Ücreti :4.500,00 ₺']) {
      expect((await results.innerText()).replace(/\n|\t/g, '')).toContain(text.replace(/ :/, ' :'));
    }
    await row(page, 'Kısmi ödeme').waitFor();
    // The same student again reads again, page 1 with the applied limit.
    await page.getByRole('button', { name: 'Sorgula' }).click();
    await expect.poll(() => asked.length).toBe(2);
    expect(asked[1]!.postDataJSON()).toMatchObject({ page: 1, limit: 10, payment_id: 1 });

    await page.getByRole('button', { name: 'Ödeme Dökümü Yazdır' }).click();
    const printed = page.locator('[data-debt-print]');
    await expect.poll(() => printed.textContent()).toContain('Toplam Ödenen Ücret :');
    for (const text of ['Kalan Taksit Sayısı :', 'Ödeme Güncelleme', 'Kısmi ödeme', '750,50 ₺']) expect(await printed.textContent()).toContain(text);
  });

  it('filters, sorts and searches the overdue list (one request after the typing), and sends one notice', async () => {
    // A student of the test's own who never paid (the demo's are paid by other tests of the run).
    const { call } = await service();
    const period = ((await call('GET', '/periods/list?company_id=1')) as { id: number; is_active?: unknown }[]).find((p) => p.is_active)!.id;
    const branch = ((await call('GET', '/classesBranch/list?company_id=1')) as { id: number; classes_id: number }[])[0]!;
    await call('POST', '/registration/certain/new/create', {
      registration_application_id: 1, identity: '20000000114', name_lastname: 'Nehir Borçlu', date_of_birth: '2011-02-03', email: 'nehir@ornek.test',
      phone: '5559876543', active_period: period, class: branch.classes_id, class_branch: branch.id, address: 'Moda, İstanbul',
      registration_fee: 1000, payment_method: 1, payment_installment: 2, monthly_date: 1, installment_maturity_range: 1, first_installment_date: '2025-10-01',
    });
    const page = await browser.page(wide);
    const lists = reads(page, '/payments/debt/list');
    await open(page, '/finance/operations/debt-inquiry');
    await row(page, 'Burak Şahin').waitFor();
    expect(Object.fromEntries(lists.at(-1)!)).toMatchObject({ sort_by: 'day_difference', sort_dir: 'desc', is_active_period: 'true', page: '1', limit: '10' });
    expect(await page.getByText('Toplam Geciken Tutar').count()).toBe(1);
    expect(await row(page, 'Burak Şahin').innerText()).not.toContain('Hiç ödeme yapmadı');

    // The smallest debt first: the test's own student, registered today and never paid.
    await pickOption(page, page.getByLabel('Sıralama:'), 'Tutar (Azdan Çoğa)');
    await expect.poll(() => lists.at(-1)!.get('sort_by')).toBe('balance');
    expect(lists.at(-1)!.get('sort_dir')).toBe('asc');
    await expect.poll(() => page.getByRole('row').nth(1).innerText()).toContain('Nehir Borçlu');
    expect(await row(page, 'Nehir Borçlu').innerText()).toContain('Hiç ödeme yapmadı');
    expect(await row(page, 'Nehir Borçlu').innerText()).toContain('0 gün');

    const before = lists.length;
    await page.getByPlaceholder('Öğrenci adı ile ara...').pressSequentially('burak', { delay: 40 });
    await expect.poll(() => lists.at(-1)!.get('search')).toBe('burak');
    await page.waitForTimeout(800);
    expect(lists.length).toBe(before + 1);
    await expect.poll(() => page.getByRole('row').count()).toBe(2);

    const sent = posts(page, '/payments/debt/notice/create');
    await rowAction(page, 'Burak Şahin', 'Bildirim Gönder');
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain('Burak Şahin kişisinin velisine gecikmiş ödeme bildirimi göndermek istediğinize emin misiniz?');
    await confirm.getByRole('button', { name: 'Gönder' }).click();
    await toastShown(page, 'Bildirim başarıyla gönderildi.');
    expect(sent[0]!.postDataJSON()).toMatchObject({ name_lastname: 'Burak Şahin', company_id: 1 });

    await rowAction(page, 'Burak Şahin', 'Bildirim Geçmişi');
    const panel = page.getByRole('dialog', { name: 'Bildirim Geçmişi' });
    await expect.poll(() => panel.getByRole('row').count()).toBeGreaterThan(1);
    expect(await panel.innerText()).toContain('SMS');
    await panel.getByRole('button', { name: 'Kapat', exact: true }).last().click();

    // Nothing to export for a search that finds no one.
    await page.getByPlaceholder('Öğrenci adı ile ara...').fill('bulunmayan öğrenci');
    await expect.poll(() => lists.at(-1)!.get('search')).toBe('bulunmayan öğrenci');
    await page.getByRole('button', { name: "Excel'e Aktar" }).click();
    await toastShown(page, 'Aktarılacak kayıt bulunamadı.');
  });

  it('sends notices one after another; a refused number is counted and named, the others go through', async () => {
    const page = await browser.page(wide);
    await open(page, '/finance/operations/debt-inquiry');
    const sent = posts(page, '/payments/debt/notice/create');
    for (const name of ['Can Öztürk', 'Ece Koç', 'Emir Kurt']) {
      await row(page, name).waitFor();
      await row(page, name).getByLabel('Satırı seç').click();
    }
    await page.getByRole('button', { name: 'Seçilenlere Bildirim Gönder (3)' }).click();
    const confirm = page.getByRole('alertdialog');
    await expect.poll(() => confirm.innerText()).toContain('Seçili 3 öğrencinin velisine gecikmiş ödeme bildirimi göndermek istediğinize emin misiniz?');
    expect(await confirm.locator('[data-notice-list] li').count()).toBe(3);
    await confirm.getByRole('button', { name: 'Gönder (3)' }).click();
    await toastShown(page, '2 bildirim gönderildi, 1 bildirim gönderilemedi: Ece Koç');
    expect(sent.map((request) => request.postDataJSON().name_lastname)).toEqual(['Can Öztürk', 'Ece Koç', 'Emir Kurt']);
    await expect.poll(() => page.getByRole('button', { name: /Seçilenlere Bildirim Gönder/ }).count()).toBe(0);
  });
});

describe.skipIf(!sandbox)('completed payments, online details and the payment settings against the sandbox', () => {
  it('numbers the completed list across pages and its export from 1', async () => {
    const { call } = await service();
    const students = (await call('GET', '/registration/certain/list?id=1&page=1&limit=100')) as { results: { id: number; name_lastname: string }[] };
    // A cash box of the test's own, so the balances other tests watch stay as they expect.
    await call('POST', '/cashes/create', { company_id: 1, name: 'Tamamlama Kasası' });
    const box = ((await call('GET', '/cashes/list?company_id=1')) as { unique_id: string; name: string }[]).find((c) => c.name === 'Tamamlama Kasası')!.unique_id;
    // Paid in full, so that the list has a second page of five.
    for (const name of ['Elif Kaya', 'Mert Demir', 'Zeynep Arslan', 'Ayşe Çelik', 'Deniz Aydın', 'Selin Özdemir']) {
      const student = students.results.find((s) => s.name_lastname === name)!;
      await call('POST', '/payments/create', {
        payment_id: 1, registration_id: student.id, payment_method_id: 1, cash_id: box, bank_id: null, price: 45000,
        payment_note: 'Kalan borç', transaction_date: new Date().toISOString().slice(0, 10), expiration_date: '', differentPrice: true, selectedInstallments: [],
      });
    }
    const page = await browser.page(wide);
    await open(page, '/finance/operations/completed-payments');
    await page.getByText('Kayıt ücretinin tamamını ödemiş öğrencilerin dönem bazlı listesi').waitFor();
    await row(page, 'Ali Yıldız').waitFor();
    await pickOption(page, page.getByLabel('Sayfa başına'), '5');
    await page.getByRole('button', { name: 'Sayfa 2', exact: true }).click();
    const first = page.getByRole('row').nth(1);
    await expect.poll(() => first.innerText()).toMatch(/^6\s/);
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Excel' }).click()]);
    expect(download.suggestedFilename()).toMatch(/^odemesi_bitenler_\d{8}_\d{6}\.xlsx$/);
  });

  it('shows an online payment from the list and by its address, and "Ödeme bulunamadı" for one not on the first page', async () => {
    const page = await browser.page(wide);
    await open(page, '/finance/operations/lists');
    await page.getByRole('button', { name: 'İşlemler', exact: true }).first().waitFor();
    // The demo's online payments are its oldest, far from the first page of the default list.
    const { call } = await service();
    const listed = (await call('GET', '/payments/list?payment_id=1&page=1&limit=1500')) as { results: { marketplace?: { payment_id: string } }[] };
    const ids = listed.results.filter((r) => r.marketplace).map((r) => r.marketplace!.payment_id);
    expect(ids.length).toBe(3);
    await page.goto(`${appUrl}/finance/operations/online-details/${encodeURIComponent(ids[0]!)}`);
    await page.getByText('Ödeme bulunamadı').waitFor();
    await page.getByRole('link', { name: 'Ödemeler' }).last().click();
    await page.waitForURL((url) => url.pathname === '/finance/operations/lists');

    // From the list the row itself is handed over.
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Kredi Kartı');
    await page.getByRole('button', { name: 'Filtrele' }).click();
    await pickOption(page, page.getByLabel('Sırala'), 'Eskiden Yeniye');
    await page.getByRole('button', { name: 'İşlemler', exact: true }).first().click();
    await page.getByRole('menuitem', { name: 'Online Ödeme Detayları' }).click();
    const details = page.locator('[data-online-details]');
    await expect.poll(() => details.innerText()).toContain('Başarılı');
    for (const text of ['552879 **** ** 0006', 'Kredi Kartı', 'Düşük Fraud İhtimalli İşlem', '2.5 %', 'TL']) expect(await details.innerText()).toContain(text);
  });

  it('saves the payment settings; the menu indicator goes out', async () => {
    const page = await browser.page(wide);
    await open(page, '/account/settings');
    const dot = page.getByRole('button', { name: 'Kullanıcı menüsü' }).locator('.animate-ping');
    await page.getByText('Online ödeme işlemleri için alt kısımda bulunan bilgileri doldurmanız gerekmektedir.', { exact: false }).waitFor();
    await expect.poll(() => dot.count()).toBe(1);
    const card = page.locator('#odeme');
    expect(await card.getByLabel('Alt Üye İşyeri Vergi Numarası').getAttribute('readonly')).not.toBeNull();
    await card.getByRole('button', { name: 'Değişiklikleri Kaydet' }).click();
    await card.getByText('Lütfen vergi dairesini belirtin.').waitFor();
    await card.getByLabel('Alt Üye İşyeri Vergi Dairesi').fill('Kadıköy');
    await card.getByLabel('Alt Üye İşyeri Yasal Şirket Ünvanı').fill('Bilge Eğitim A.Ş.');
    await card.getByLabel('Alt Üye İşyeri E-Posta Adresi').fill('muhasebe@bilge.test');
    await card.getByLabel('Alt Üye İşyeri Adresi').fill('Caferağa Mah. Moda Cad. No: 1');
    await card.getByLabel('Alt Üye İşyeri IBAN Bilgisi').fill('TR32 0010 0099 9990 1234 5678 91');
    await card.getByRole('button', { name: 'Değişiklikleri Kaydet' }).click();
    await card.getByText('Lütfen geçerli bir iban belirtin.').waitFor();
    await card.getByLabel('Alt Üye İşyeri IBAN Bilgisi').fill('TR32 0010 0099 9990 1234 5678 90');
    const saves = posts(page, '/iyzipay/market-place/create');
    await card.getByRole('button', { name: 'Değişiklikleri Kaydet' }).click();
    await toastShown(page, 'Ödeme bilgileri başarıyla güncellendi.');
    expect(saves[0]!.postDataJSON()).toMatchObject({ iban: 'TR320010009999901234567890', taxNumber: '1234567890', company_id: 1 });
    await expect.poll(() => dot.count()).toBe(0);
    await expect.poll(() => page.getByText('Online ödeme işlemleri için alt kısımda').count()).toBe(0);
  });
});
