import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, row, toastShown } from './page-steps';
import { newestCode, serviceSignIn, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1500, height: 950 } };
// The Çankaya branch and its portal test account, so no other test's branch sees a stored login.
const PORTAL = { username: '33330002', password: 'Portal.Cankaya1', phone: '5320000002' };
const COMPANY = 2;

interface Session {
  tokens: { access: { token: string } };
  user: { id: number; company_id: number };
}

async function cankayaSession(): Promise<Session> {
  const signedIn = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const response = await fetch(`${sandbox!.apiUrl}/auth/change/branch`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${signedIn.tokens.access.token}` },
    body: JSON.stringify({ ...signedIn.user, company_id: COMPANY }),
  });
  if (!response.ok) throw new Error(`change/branch: ${response.status}`);
  return (await response.json()) as Session;
}

async function call(session: Session, path: string, body: object) {
  const response = await fetch(`${sandbox!.apiUrl}${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${session.tokens.access.token}` },
    body: JSON.stringify({ company_id: COMPANY, ...body }),
  });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
  return response.json() as Promise<unknown>;
}

async function setLogin(session: Session, on: boolean) {
  if (on) {
    await call(session, '/company/gib/verifyandsave', PORTAL);
    return;
  }
  const status = await fetch(`${sandbox!.apiUrl}/company/gib/control?company_id=${COMPANY}`, {
    headers: { authorization: `Bearer ${session.tokens.access.token}` },
  }).then((r) => r.json() as Promise<{ result?: { id: number } }>);
  if (status.result) await call(session, '/company/gib/delete', { id: status.result.id });
}

async function open(page: Page, session: Session, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await page.addInitScript((record) => {
    if (!sessionStorage.getItem('tarvona-test-seeded')) {
      localStorage.setItem('tarvona.session.v1', record);
      sessionStorage.setItem('tarvona-test-seeded', '1');
    }
  }, JSON.stringify({ v: 1, ...session }));
  await page.goto(`${appUrl}${path}`);
  await page.waitForSelector('[data-layout-root]');
}

/** Everything the web view keeps and logs must lack the portal password. */
async function expectPasswordNowhere(page: Page) {
  const stored = await page.evaluate(() => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }) + document.cookie);
  expect(stored).not.toContain(PORTAL.password);
  expect(browser.consoleErrors.join('\n')).not.toContain(PORTAL.password);
}

const previewFrame = (page: Page) => page.frameLocator('.preview-dialog__frame');

async function openListing(page: Page) {
  await page.getByRole('button', { name: 'Filtrele' }).first().click();
  await page.getByRole('cell', { name: 'Onaylandı' }).first().waitFor();
}

describe.skipIf(!sandbox)('e-Arşiv against the portal stand-in', () => {
  it('access card: a wrong login refused, the right one verified and saved, then forgotten', async () => {
    const session = await cankayaSession();
    await setLogin(session, false);
    const page = await browser.page(wide);
    const logs: string[] = [];
    page.on('console', (message) => logs.push(message.text()));
    await open(page, session, '/account/settings#gib');
    const card = page.locator('#gib');
    await card.getByText('Doğrulanmadı').waitFor();

    await card.getByRole('button', { name: 'Bilgileri Doğrula ve Kaydet' }).click();
    await card.getByText('Kullanıcı kodunuzu girin.').waitFor();
    await card.getByText('Şifrenizi girin.').waitFor();
    await card.getByLabel('Kullanıcı Kodu').fill(PORTAL.username);
    await card.getByLabel('Şifre', { exact: true }).fill('Yanlis.Sifre1');
    await card.getByRole('button', { name: 'Bilgileri Doğrula ve Kaydet' }).click();
    await toastShown(page, 'GİB kullanıcı kodu veya şifresi hatalı.');
    expect(page.url()).toContain('/account/settings'); // a portal refusal never ends the session

    await card.getByLabel('Şifre', { exact: true }).fill(PORTAL.password);
    await card.getByRole('button', { name: 'Bilgileri Doğrula ve Kaydet' }).click();
    await toastShown(page, 'GİB bilgileriniz başarıyla doğrulandı ve kaydedildi.');
    await card.getByText('Doğrulandı', { exact: true }).waitFor();
    expect(await card.getByTestId('gib-user-code').innerText()).toBe('3*****');

    await card.getByRole('button', { name: 'Bilgileri Unut' }).click();
    await page.getByRole('alertdialog').getByText('Kayıtlı GİB e-Arşiv giriş bilgileriniz silinecek. Emin misiniz?').waitFor();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Bilgileri Unut' }).click();
    await toastShown(page, 'GİB bilgileriniz başarıyla silindi.');
    await card.getByText('Doğrulanmadı').waitFor();
    await card.getByRole('button', { name: 'Bilgileri Doğrula ve Kaydet' }).waitFor();
    await expectPasswordNowhere(page);
    expect(logs.join('\n')).not.toContain(PORTAL.password);
  });

  // Once in a few full runs a signing step shows no toast at all (the row menu re-rendered under the click, as it
  // looks); a second attempt starts from a fresh page with a buyer of its own. The toast wait names what was shown.
  let attempt = 0;
  it('page: a draft checked by the portal, signed with the outbox code after a wrong one, cancelled and deleted', { retry: 1 }, async () => {
    const surname = ['Yıldız Öztürk', 'Yıldız Özkan'][attempt++ % 2]!;
    const session = await cankayaSession();
    await setLogin(session, true);
    const page = await browser.page(wide);
    await open(page, session, '/finance/operations/e-arsiv');
    const listings: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/payments/gib/company/invoices')) listings.push(request.url());
    });
    await page.getByRole('tab', { name: 'Oluşturulan Faturalar' }).waitFor();
    expect(listings).toHaveLength(0); // read only on apply
    await openListing(page);
    expect(listings).toHaveLength(1);
    expect(new URL(listings[0]!).searchParams.get('approvalStatus')).toBe('all');
    expect(new URL(listings[0]!).searchParams.get('startDate')).toMatch(/^\d{2}\/\d{2}\/\d{4}$/);
    await page.getByLabel('Kurum/Şahıs Ara:').fill('moda');
    await expect.poll(() => page.getByRole('row').count()).toBe(2); // header and the one firm
    await page.getByLabel('Kurum/Şahıs Ara:').fill('');

    // A draft: the screen's totals are the ones the portal recomputes.
    await page.getByRole('button', { name: 'Fatura Oluştur' }).click();
    const sheet = page.getByRole('dialog', { name: 'Fatura Taslağı Oluştur' });
    await sheet.getByRole('button', { name: 'Taslak Fatura Oluştur' }).click();
    await sheet.getByText('Lütfen bu alanı doldurun.').first().waitFor();
    await sheet.getByLabel('Adı', { exact: true }).fill('Deniz');
    await sheet.getByLabel('Soyadı').fill(surname);
    await sheet.getByLabel('T.C Kimlik Numarası').fill('10000000146');
    await sheet.getByLabel('Fatura Tipi').click();
    await page.getByRole('listbox').getByRole('option', { name: 'Satış', exact: true }).click();
    await sheet.getByLabel('Ürün Hizmet Adı').fill('Etüt Paketi');
    await sheet.getByLabel('Miktar').fill('3');
    await sheet.getByLabel('Tip', { exact: true }).click();
    await page.getByRole('listbox').getByRole('option', { name: 'Adet', exact: true }).click();
    await sheet.getByLabel('Birim Fiyatı (KDV Hariç)').fill('33,335');
    await sheet.getByLabel('Birim Fiyatı (KDV Hariç)').blur();
    await expect.poll(() => sheet.getByTestId('total-gross').innerText()).toBe('120,02 TL');
    expect(await sheet.getByTestId('total-vat').innerText()).toBe('20,00 TL');
    await sheet.getByRole('button', { name: 'Taslak Fatura Oluştur' }).click();
    await toastShown(page, 'Taslak faturanız başarıyla oluşturuldu. Faturanızı imzalamanız gerekmektedir.');
    const drafted = row(page, `Deniz ${surname}`);
    await drafted.getByRole('cell', { name: 'Onaylanmadı' }).waitFor();
    const number = await drafted.getByRole('cell').first().innerText();

    // Signing one draft: a wrong code keeps the dialog open, the outbox's code signs.
    await drafted.getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'İmzala' }).click();
    await toastShown(page, 'İmzalama için sms gönderildi.');
    const signDialog = page.getByRole('dialog', { name: 'Taslak Fatura İmzala' });
    await signDialog.getByText(`${number} doküman numaralı taslak fatura'nın imzalanabilmesi için gönderilen sms kodunu girin`).waitFor();
    expect(await signDialog.getByLabel('SMS Kodu').getAttribute('autocomplete')).toBe('off');
    const code = newestCode(sandbox!.dataDir, PORTAL.phone, 'gib-signing')!;
    await signDialog.getByLabel('SMS Kodu').fill(code === '000000' ? '111111' : '000000');
    await signDialog.getByRole('button', { name: 'İmzala' }).click();
    await toastShown(page, 'SMS kodu hatalı.');
    await signDialog.getByLabel('SMS Kodu').fill(code);
    await signDialog.getByRole('button', { name: 'İmzala' }).click();
    await toastShown(page, 'Fatura başarıyla imzalandı.');
    await drafted.getByRole('cell', { name: 'Onaylandı' }).waitFor();

    // Cancelling the signed one, then deleting a seeded draft: both end "Silinmiş".
    await drafted.getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'İptal Et' }).click();
    const cancel = page.getByRole('dialog', { name: 'Fatura Sil' });
    await cancel.getByText(`${number} doküman numaralı fatura bilgisini silmek istiyor musunuz?`).waitFor();
    await cancel.getByRole('button', { name: 'Sil' }).click();
    await cancel.getByText('Lütfen fatura silme nedenini belirtin.').waitFor();
    await cancel.getByLabel('Fatura Silme Nedeni').fill('Hatalı tutar');
    await cancel.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Fatura başarıyla silindi.');
    await drafted.getByRole('cell', { name: 'Silinmiş' }).waitFor();

    const seededDraft = row(page, 'Anadolu Servis Taşımacılık A.Ş.');
    await seededDraft.getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Taslağı Sil' }).click();
    const remove = page.getByRole('dialog', { name: 'Taslak Fatura Sil' });
    await remove.getByLabel('Fatura Silme Nedeni').fill('Mükerrer');
    await remove.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Taslak fatura başarıyla silindi.');
    await seededDraft.getByRole('cell', { name: 'Silinmiş' }).waitFor();
    await expectPasswordNowhere(page);
  });

  it('buyers: a current account made just before is picked as "Cari Hesap - …", a corporate one by its title', async () => {
    const session = await cankayaSession();
    await setLogin(session, true);
    const account = {
      isCompany: 'Personal', is_company: false, unique_id: '', name: 'Berk', surname: 'Ilgaz Tan', company_name: '',
      tax_office: '', tax_number: '', identity: '01234567891', phone: 5324441122, email: 'berk.tan@example.com',
      address: 'Bahçelievler, Ankara', description: '',
    };
    await call(session, '/current-accounts/create', account);
    const page = await browser.page(wide);
    await open(page, session, '/finance/operations/e-arsiv');
    await page.getByRole('button', { name: 'Fatura Oluştur' }).click();
    const sheet = page.getByRole('dialog', { name: 'Fatura Taslağı Oluştur' });
    // The picker lists every student too: narrowed by its search box first.
    const pick = async (search: string, label: string) => {
      await sheet.getByLabel('Kayıt seçin').click();
      await page.getByRole('combobox').last().fill(search);
      await page.getByRole('listbox').getByRole('option', { name: label, exact: true }).click();
    };
    await pick('Berk', 'Cari Hesap - Berk Ilgaz Tan');
    expect(await sheet.getByLabel('Adı', { exact: true }).inputValue()).toBe('Berk Ilgaz');
    expect(await sheet.getByLabel('Soyadı').inputValue()).toBe('Tan');
    expect(await sheet.getByLabel('T.C Kimlik Numarası').inputValue()).toBe('01234567891');
    expect(await sheet.getByLabel('Tam Adres').inputValue()).toBe('Bahçelievler, Ankara');

    await sheet.getByLabel('Kurumsal Fatura').click();
    await pick('Kırtasiye', 'Kırtasiye Dünyası Ltd. Şti.');
    expect(await sheet.getByLabel('Ünvanı').inputValue()).toBe('Kırtasiye Dünyası Ltd. Şti.');
    expect(await sheet.getByLabel('Vergi Numarası').inputValue()).toBe('0123456789');
  });

  it('bulk signing of the selected drafts; none offered when only signed ones are asked for', async () => {
    const session = await cankayaSession();
    await setLogin(session, true);
    const page = await browser.page(wide);
    await open(page, session, '/finance/operations/e-arsiv');
    await openListing(page);
    const drafts = page.getByRole('row').filter({ has: page.getByRole('cell', { name: 'Onaylanmadı', exact: true }) });
    const count = await drafts.count();
    expect(count).toBeGreaterThan(0);
    for (let i = 0; i < count; i++) await drafts.nth(i).getByRole('checkbox').check();
    await page.getByRole('button', { name: `Seçilenleri İmzala (${count})` }).click();
    await toastShown(page, 'İmzalama için sms gönderildi.');
    const dialog = page.getByRole('dialog', { name: 'Taslak Fatura İmzala' });
    if (count > 1) await dialog.getByText(`${count} adet taslak faturanın imzalanabilmesi için gönderilen sms kodunu girin`).waitFor();
    await dialog.getByLabel('SMS Kodu').fill(newestCode(sandbox!.dataDir, PORTAL.phone, 'gib-signing')!);
    await dialog.getByRole('button', { name: 'İmzala' }).click();
    await toastShown(page, 'Fatura başarıyla imzalandı.');
    await expect.poll(() => drafts.count()).toBe(0);

    await page.getByLabel('Fatura Durumu:').click();
    await page.getByRole('listbox').getByRole('option', { name: 'İmzalı', exact: true }).click();
    await page.getByRole('button', { name: 'Filtrele' }).first().click();
    await page.getByRole('cell', { name: 'Onaylandı' }).first().waitFor();
    expect(await page.getByRole('button', { name: /Seçilenleri İmzala/ }).count()).toBe(0);
    expect(await page.getByRole('checkbox').count()).toBe(0);
  });

  it('documents: XML escaped, HTML with its script inert, ZIP saved, URL opened outside; then "Güvenli Çıkış"', async () => {
    const session = await cankayaSession();
    await setLogin(session, true);
    const page = await browser.page({ ...wide, acceptDownloads: true });
    await open(page, session, '/finance/operations/e-arsiv');
    await openListing(page);
    const signed = page.getByRole('row').filter({ has: page.getByRole('cell', { name: 'Onaylandı', exact: true }) }).first();
    const menu = async (name: string) => {
      await signed.getByRole('button', { name: 'İşlemler' }).click();
      await page.getByRole('menuitem', { name, exact: true }).click();
    };
    const documentCalls: { url: string; body: Record<string, unknown> }[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/payments/gib/company/invoice-')) documentCalls.push({ url: request.url(), body: request.postDataJSON() });
    });

    await menu('XML');
    await toastShown(page, 'Belge oluşturuldu.');
    const frame = previewFrame(page);
    await frame.locator('pre').waitFor();
    expect(await frame.locator('pre').innerText()).toContain('<?xml version="1.0" encoding="UTF-8"?>');
    expect(await frame.locator('Invoice').count()).toBe(0); // shown as text, never as markup
    expect(await page.locator('#preview-dialog-title').innerText()).toBe('XML Data');
    expect(documentCalls[0]!.body).toMatchObject({ approvalStatus: '1', username: PORTAL.username });
    expect(documentCalls[0]!.body).not.toHaveProperty('company_id');
    await page.getByRole('button', { name: 'Kapat' }).click();

    await menu('HTML');
    await previewFrame(page).locator('#document-number').waitFor();
    expect(await previewFrame(page).locator('body').getAttribute('data-script-ran')).toBeNull();
    expect(documentCalls.at(-1)!.body).toMatchObject({ print: false });
    await page.getByRole('button', { name: 'Kapat' }).click();

    const download = page.waitForEvent('download');
    await menu('ZIP');
    const saved = await download;
    const uuid = String(documentCalls.at(-1)!.body.invoiceOrUuid);
    expect(saved.suggestedFilename()).toBe(`${uuid}.zip`);

    const popup = page.waitForEvent('popup');
    await menu('URL');
    const opened = await popup;
    expect(opened.url()).toContain(`/gib-documents/${uuid}.html`);
    await opened.close();

    const logouts: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/payments/gib/company/logout')) logouts.push(request.url());
    });
    await page.getByRole('button', { name: 'Güvenli Çıkış' }).click();
    await page.getByText('Eğer doğrulanmış bir GİB erişim bilgilerine sahipseniz sayfayı yenileyin.').waitFor();
    expect(await page.getByRole('button', { name: 'Fatura Oluştur' }).count()).toBe(0);
    expect(logouts).toHaveLength(1);
    expect(await page.getByRole('link', { name: 'hesap ayarları' }).getAttribute('href')).toContain('/account/settings#gib');
    await expectPasswordNowhere(page);
    await setLogin(session, false);
  });

  it('the create page\'s switch: the portal accepts (payment and draft), refuses or is down (no payment); the list\'s e-Arşiv actions', async () => {
    const session = await cankayaSession();
    await setLogin(session, true);
    const get = (path: string) =>
      fetch(`${sandbox!.apiUrl}${path}`, { headers: { authorization: `Bearer ${session.tokens.access.token}` } }).then((r) => r.json() as Promise<unknown>);
    const period = ((await get(`/periods/list?company_id=${COMPANY}`)) as { id: number }[])[0]!.id;
    const branch = ((await get(`/classesBranch/list?company_id=${COMPANY}`)) as { id: number; classes_id: number }[])[0]!;
    const student = async (name: string, identity: string) =>
      ((await call(session, '/registration/certain/new/create', {
        registration_application_id: COMPANY, identity, name_lastname: name, date_of_birth: '2011-02-03', email: 'veli@ornek.test',
        phone: '5559876543', active_period: period, class: branch.classes_id, class_branch: branch.id, address: 'Çankaya, Ankara',
        registration_fee: 1000, payment_method: 1, payment_installment: 1, monthly_date: 1, installment_maturity_range: 1,
        first_installment_date: '2026-01-01',
      })) as { id: number }[])[0]!.id;
    const stamp = Date.now() % 100000;
    const good = `Arda Fatura ${stamp}`;
    const bad = `Ece Fatura ${stamp}`;
    const goodId = await student(good, '10000000146');
    const badId = await student(bad, '10000000147');
    const paymentsOf = async (id: number) =>
      ((await get(`/payments/list?payment_id=${COMPANY}&page=1&limit=10&registration_id=${id}`)) as { results: { id: number; invoice_number: string | null }[] }).results;

    const page = await browser.page(wide);
    await open(page, session, '/finance/operations/create');
    const pay = async (name: string) => {
      await pickOption(page, page.getByLabel('Adı Soyadı:'), `${name} - (2025-2026 Eğitim Öğretim Yılı)`);
      await page.locator('[data-installment="1"]').waitFor();
      await page.getByLabel('Ödeme Tutarını Farklı Gir :').click();
      await page.getByLabel('Ödenen Tutar:').fill('333,33');
      await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Nakit');
      await page.getByLabel('Kasa').click();
      await page.getByRole('listbox').getByRole('option').first().click();
      await page.getByLabel('İşlem Tarihi:').fill(new Intl.DateTimeFormat('tr-TR', { day: '2-digit', month: '2-digit', year: 'numeric' }).format(new Date()));
      await page.getByLabel('Not').fill('Kayıt ücreti');
      const toggle = page.getByLabel('Otomatik e-Arşiv taslak fatura oluşturulsun.');
      if ((await toggle.getAttribute('data-state')) !== 'checked') await toggle.click();
      await page.getByRole('button', { name: 'Oluştur' }).click();
    };

    await pay(bad);
    await toastShown(page, 'Alıcının T.C. kimlik numarası geçersiz.');
    await call(session, '/sandbox/gib/outage', { on: true });
    try {
      await page.getByRole('button', { name: 'Oluştur' }).click();
      await toastShown(page, 'GİB e-Arşiv portalına şu anda ulaşılamıyor.');
    } finally {
      await call(session, '/sandbox/gib/outage', { on: false });
    }
    expect(await paymentsOf(badId)).toHaveLength(0);
    await page.reload();
    await page.getByRole('button', { name: 'Oluştur' }).waitFor();
    await pay(good);
    await toastShown(page, 'Ödeme başarıyla oluşturuldu.');
    const [paid] = await paymentsOf(goodId);
    expect(paid?.invoice_number).toMatch(/^GIB\d{13}$/);

    // The payments list previews that draft; a second payment gets its draft from the list's sheet.
    const cash = ((await get(`/cashes/list?company_id=${COMPANY}`)) as { unique_id: string }[])[0]!.unique_id;
    const second = (await call(session, '/payments/create', {
      payment_id: COMPANY, registration_id: goodId, payment_method_id: 1, cash_id: cash, bank_id: null, price: 50, payment_note: 'Kitap',
      transaction_date: new Date().toISOString().slice(0, 10), expiration_date: '', differentPrice: true, selectedInstallments: [],
    })) as { id: number };
    await page.goto(`${appUrl}/finance/operations/lists`);
    const paidRow = row(page, String(paid!.id));
    await paidRow.getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'E-Arşiv Faturayı Görüntüle' }).click();
    await expect.poll(() => previewFrame(page).locator('#payable').innerText()).toBe('333.33');
    await page.getByRole('button', { name: 'Kapat' }).click();
    {
      const secondRow = row(page, String(second.id));
      await secondRow.getByRole('button', { name: 'İşlemler' }).click();
      await page.getByRole('menuitem', { name: 'E-Arşiv Fatura Oluştur' }).click();
      const sheet = page.getByRole('dialog', { name: 'Fatura Taslağı Oluştur' });
      expect(await sheet.getByLabel('Soyadı').inputValue()).toBe(String(stamp));
      expect(await sheet.getByLabel('Adı', { exact: true }).inputValue()).toBe('Arda Fatura');
      expect(await sheet.getByLabel('T.C Kimlik Numarası').inputValue()).toBe('10000000146');
      await sheet.getByLabel('Fatura Tipi').click();
      await page.getByRole('listbox').getByRole('option', { name: 'Satış', exact: true }).click();
      await sheet.getByLabel('Ürün Hizmet Adı').fill('Kitap Seti');
      await sheet.getByLabel('Miktar').fill('1');
      await sheet.getByLabel('Tip', { exact: true }).click();
      await page.getByRole('listbox').getByRole('option', { name: 'Adet', exact: true }).click();
      await sheet.getByLabel('Birim Fiyatı (KDV Hariç)').fill('45,4545');
      await sheet.getByRole('button', { name: 'Taslak Fatura Oluştur' }).click();
      await toastShown(page, 'Taslak faturanız başarıyla oluşturuldu. Faturanızı imzalamanız gerekmektedir.');
      await expect.poll(async () => (await paymentsOf(goodId)).find((p) => p.id === second.id)?.invoice_number ?? null).toMatch(/^GIB/);
    }
    await expectPasswordNowhere(page);
    await setLogin(session, false);
  });
});
