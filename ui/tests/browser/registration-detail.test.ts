import type { Page, Request } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceSignIn, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1440, height: 900 } };

interface Session {
  tokens: { access: { token: string } };
  user: { id: number; company_id: number; [field: string]: unknown };
}

const headers = (session: Session) => ({ 'content-type': 'application/json', authorization: `Bearer ${session.tokens.access.token}` });
async function get<T>(session: Session, path: string): Promise<T> {
  const response = await fetch(`${sandbox!.apiUrl}${path}`, { headers: headers(session) });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return (await response.json()) as T;
}
async function post<T>(session: Session, path: string, body: object): Promise<T> {
  const response = await fetch(`${sandbox!.apiUrl}${path}`, { method: 'POST', headers: headers(session), body: JSON.stringify(body) });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
  return (await response.json()) as T;
}

const admin = () => serviceSignIn(sandbox!.apiUrl, USERS.admin) as Promise<Session>;
const inBranch = async (session: Session, company: number) => post<Session>(session, '/auth/change/branch', { ...session.user, company_id: company });

/** A user of the session's branch holding only `keys` (the test aid). */
const userWith = (session: Session, keys: string[]) =>
  post<Session>(session, '/sandbox/users', {
    company_id: session.user.company_id, email: `detay-${Date.now()}-${Math.round(Math.random() * 1e6)}@demo.tarvona.test`, password: 'Detay.Test1', keys,
  });

/** The demo student of a branch whose notes and files the seed made. */
async function demoStudent(session: Session): Promise<{ id: number; name: string }> {
  const company = session.user.company_id;
  const list = await get<{ results: { id: number; name_lastname: string }[] }>(session, `/registration/certain/list?id=${company}&page=1&limit=1000`);
  for (const student of list.results) {
    const notes = await get<unknown[]>(session, `/registration/notes/list?company_id=${company}&student_id=${student.id}`);
    if (notes.length > 0) return { id: student.id, name: student.name_lastname };
  }
  throw new Error('demo student not found');
}

async function openAs(page: Page, session: Session, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await page.addInitScript((record) => {
    if (!sessionStorage.getItem('tarvona-test-seeded')) {
      localStorage.setItem('tarvona.session.v1', record);
      sessionStorage.setItem('tarvona-test-seeded', '1');
    }
  }, JSON.stringify({ v: 1, tokens: session.tokens, user: session.user }));
  await page.goto(`${appUrl}${path}`);
  await page.waitForSelector('[data-layout-root]');
}

const tabContent = (page: Page) => page.locator('[data-detail-tab]');
const listRequests = (page: Page) => {
  const seen: URL[] = [];
  page.on('request', (request: Request) => {
    if (request.url().includes('/file-manager/list')) seen.push(new URL(request.url()));
  });
  return seen;
};

describe.skipIf(!sandbox)('registration detail page against the sandbox', () => {
  it('opens each tab, replaces an unknown one in place, and offers the actions the record and user allow', async () => {
    const session = await admin();
    const student = await demoStudent(session);
    const page = await browser.page(wide);
    await openAs(page, session, `/applications/registration/detail/${student.id}`);
    await page.getByRole('heading', { name: student.name, level: 1 }).waitFor();
    await page.getByRole('button', { name: 'Yazdır' }).waitFor();
    expect(await page.getByRole('button', { name: 'Sözleşme' }).count()).toBe(1);
    expect(await page.getByRole('button', { name: 'Şube Değiştir' }).count()).toBe(1);
    expect(await page.getByRole('button', { name: 'Kayıt Yenile' }).count()).toBe(0);
    expect(await page.locator('[data-summary-box="Ödenen Yüzde"]').innerText()).toMatch(/\d+\.\d\d%/);
    await page.locator('[data-detail-row="Adı Soyadı"]').getByText(student.name).waitFor();

    // An unknown tab is replaced by the details tab without a history entry of its own.
    const before = await page.evaluate(() => history.length);
    await page.evaluate((id) => {
      history.pushState(null, '', `/applications/registration/bilinmeyen/${id}`);
      dispatchEvent(new PopStateEvent('popstate'));
    }, student.id);
    await page.waitForURL(`**/applications/registration/detail/${student.id}`);
    expect(await page.evaluate(() => history.length)).toBe(before + 1);

    await page.getByRole('tab', { name: 'Kayıt Detayları' }).waitFor();
    const tabs = await page.getByRole('tab').allInnerTexts();
    expect(tabs).toEqual(['Kayıt Detayları', 'Ödemeler', 'Faturalar', 'Notlar', 'Dokümanlar', 'Katılım Günleri', 'Sınav Analizi']);
    const visit = async (name: string, key: string) => {
      await page.getByRole('tab', { name }).click();
      await page.waitForURL(`**/applications/registration/${key}/${student.id}`);
    };
    await visit('Ödemeler', 'payments');
    await tabContent(page).getByText('Ödemeler').first().waitFor();
    await visit('Faturalar', 'invoices');
    await visit('Notlar', 'notes');
    await tabContent(page).getByText('Matematik etüdüne yönlendirildi.').waitFor();
    await visit('Dokümanlar', 'documents');
    await row(page, 'Sözleşmeler').waitFor();
    await visit('Katılım Günleri', 'participation-days');
    await tabContent(page).getByText('2 seçili').waitFor();
    await visit('Sınav Analizi', 'exam-analysis');
    await tabContent(page).getByText(/Sınav Verisi Bulunamadı|Sınav Analizi/).first().waitFor();

    // Not an academy: the packages address shows no tab content.
    await page.goto(`${appUrl}/applications/registration/packages/${student.id}`);
    await page.getByRole('heading', { name: student.name, level: 1 }).waitFor();
    expect(await tabContent(page).innerHTML()).toBe('');
  });

  it('adds, edits and deletes a note', async () => {
    const session = await admin();
    const student = await demoStudent(session);
    const page = await browser.page(wide);
    await openAs(page, session, `/applications/registration/notes/${student.id}`);
    await page.getByRole('button', { name: 'Ekle' }).click();
    const add = page.getByRole('dialog', { name: 'Not Ekle' });
    await add.getByRole('button', { name: 'Ekle' }).click();
    await add.getByText('Not yazın.').waitFor();
    const creates = posts(page, '/registration/notes/create');
    await add.getByLabel('Not:').fill('Veli görüşmesi\nPerşembe 14:00');
    await add.getByRole('button', { name: 'Ekle' }).click();
    await toastShown(page, 'Not başarıyla oluşturuldu.');
    expect(creates[0]!.postDataJSON()).toEqual({ note: 'Veli görüşmesi\nPerşembe 14:00', student_id: String(student.id), company_id: 1 });
    const note = page.locator('[data-note]').filter({ hasText: 'Veli görüşmesi' });
    await note.waitFor();

    await note.getByRole('button', { name: 'Düzenle' }).click();
    const edit = page.getByRole('dialog', { name: 'Not Düzenle' });
    expect(await edit.getByLabel('Not:').inputValue()).toBe('Veli görüşmesi\nPerşembe 14:00');
    await edit.getByLabel('Not:').fill('Veli görüşmesi ertelendi');
    await edit.getByRole('button', { name: 'Düzenle' }).click();
    await toastShown(page, 'Not başarıyla güncellendi.');
    const edited = page.locator('[data-note]').filter({ hasText: 'Veli görüşmesi ertelendi' });
    await edited.getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Not Sil' });
    await confirm.getByText('ile belirttiğiniz notu silmek istediğinize emin misiniz?').waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Not başarıyla silindi.');
    await expect.poll(() => edited.count()).toBe(0);
  });

  it('documents: a folder, two files uploaded and opened, a quick search sends nothing, the folder deleted', async () => {
    const session = await admin();
    const student = await demoStudent(session);
    const page = await browser.page(wide);
    await openAs(page, session, `/applications/registration/documents/${student.id}`);
    await row(page, 'Sözleşmeler').waitFor();
    const folderName = `Veli Evrakı ${Date.now() % 100000}`;

    await page.getByRole('button', { name: 'Klasör Oluştur' }).click();
    const create = page.getByRole('dialog', { name: 'Yeni Klasör Oluştur' });
    await create.getByLabel('Klasör Adı:').fill('..');
    await create.getByRole('button', { name: 'Oluştur' }).click();
    await create.getByText('Klasör adı "." ya da ".." olamaz.').waitFor();
    await create.getByLabel('Klasör Adı:').fill(folderName);
    await create.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Klasör başarıyla oluşturuldu.');
    await row(page, folderName).getByRole('button', { name: folderName }).click();
    await page.getByRole('navigation', { name: 'Klasör yolu' }).getByRole('button', { name: folderName }).waitFor();

    await page.getByRole('button', { name: 'Dosya Yükle' }).click();
    const upload = page.getByRole('dialog', { name: 'Yeni Dosya Yükle' });
    await upload.getByRole('button', { name: 'Yükle' }).click();
    await upload.getByText('Doküman ekleyin.').waitFor();
    await upload.locator('input[type=file]').setInputFiles([
      { name: 'karne.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4 karne') },
      { name: 'izin-belgesi.txt', mimeType: 'text/plain', buffer: Buffer.from('izin') },
    ]);
    await upload.getByText('izin-belgesi.txt').waitFor();
    await upload.getByRole('button', { name: 'Yükle' }).click();
    await toastShown(page, 'Dosya veya dosyalar başarıyla eklendi.');
    await row(page, 'karne.pdf').waitFor();
    expect(await page.getByText('2 Adet').count()).toBe(1);

    // A file opens outside (a new page here), served as what it is.
    const opened = page.context().waitForEvent('page');
    await row(page, 'izin-belgesi.txt').getByRole('button', { name: 'izin-belgesi.txt' }).click();
    const outside = await opened;
    await outside.waitForLoadState();
    expect(await outside.locator('body').innerText()).toBe('izin');
    await outside.close();

    // Typed and cleared within the delay: the intermediate text is never asked for.
    const lists = listRequests(page);
    const search = page.getByRole('searchbox', { name: 'Dosya / Klasör Ara' });
    await search.pressSequentially('kar', { delay: 30 });
    await search.fill('');
    await page.waitForTimeout(900);
    expect(lists.filter((url) => url.searchParams.get('search'))).toEqual([]);
    await search.fill('KARNE');
    await search.press('Enter');
    await expect.poll(() => lists.some((url) => url.searchParams.get('search') === 'KARNE')).toBe(true);
    await expect.poll(() => row(page, 'izin-belgesi.txt').count()).toBe(0);
    await row(page, 'karne.pdf').waitFor();

    // Back to the root through the breadcrumb, and the folder with its files deleted.
    await page.getByRole('navigation', { name: 'Klasör yolu' }).getByRole('button', { name: `${student.name} Dosyaları` }).click();
    expect(await search.inputValue()).toBe('');
    expect(await row(page, folderName).getByRole('button', { name: 'Linki Kopyala' }).count()).toBe(0);
    await row(page, folderName).getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Klasör / Dosya Sil' });
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Klasör veya dosya başarıyla silindi.');
    await expect.poll(() => row(page, folderName).count()).toBe(0);
  });

  it('saves participation days on each change', async () => {
    const session = await admin();
    const student = await demoStudent(session);
    const page = await browser.page(wide);
    await openAs(page, session, `/applications/registration/participation-days/${student.id}`);
    const field = page.getByLabel('Katılım Günleri');
    await tabContent(page).getByText('2 seçili').waitFor();
    const saves = posts(page, '/registration/participation-days/create');
    await field.click();
    await page.getByRole('listbox').getByRole('option', { name: 'Cuma', exact: true }).click();
    await toastShown(page, 'Katılım günleri başarıyla kaydedildi');
    expect(saves[0]!.postDataJSON()).toEqual({ days: [2, 4, 5], student_id: String(student.id), company_id: 1 });
    const stored = await get<{ days: number[] }[]>(session, `/registration/participation-days/list?company_id=1&student_id=${student.id}`);
    expect(stored[0]!.days).toEqual([2, 4, 5]);
  });

  it('packages on the academy branch: added, edited with the changed price only, deleted', async () => {
    const cankaya = await inBranch(await admin(), 2);
    const student = await demoStudent(cankaya);
    const page = await browser.page(wide);
    await openAs(page, cankaya, `/applications/registration/packages/${student.id}`);
    await page.getByRole('row').filter({ hasText: 'Matematik Yoğun Kamp' }).waitFor();
    const creates = posts(page, '/registration/packages/create');
    await page.getByRole('button', { name: 'Paket Ekle' }).click();
    const sheet = page.getByRole('dialog', { name: 'Paket Ekle' });
    expect(await sheet.getByLabel('Ders Hakkı').inputValue()).toBe('1');
    await sheet.getByLabel('Paket Adı').fill('K');
    await sheet.getByLabel('Paket Adı').blur();
    await sheet.getByText('Paket adı en az 2 karakter olmalıdır.').waitFor();
    const name = `Kimya Paketi ${Date.now() % 100000}`;
    await sheet.getByLabel('Paket Adı').fill(name);
    await sheet.getByLabel('Ders Hakkı').fill('8');
    await sheet.getByLabel('Paket Ücreti (₺)').fill('1000');
    await sheet.getByLabel('Paket Ücreti (₺)').blur();
    await sheet.getByText('Ders başı ücret: 125,00 ₺').waitFor();
    await sheet.getByRole('button', { name: 'Paket Ekle' }).click();
    await toastShown(page, 'Paket başarıyla oluşturuldu.');
    expect(creates[0]!.postDataJSON()).toMatchObject({ name, lesson_count: 8, price: 1000, is_active: true, company_id: 2 });
    const made = page.getByRole('row').filter({ hasText: name });
    await made.getByText('Ders başı: 125,00 ₺').waitFor();

    const updates = posts(page, '/registration/packages/update');
    await made.getByRole('button', { name: 'Düzenle' }).click();
    const edit = page.getByRole('dialog', { name: 'Paket Düzenle' });
    await edit.getByLabel('Paket Ücreti (₺)').fill('1200');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Paket başarıyla güncellendi.');
    expect(updates[0]!.postDataJSON()).toMatchObject({ name, lesson_count: 8, price: 1200 });
    await made.getByText('Ders başı: 150,00 ₺').waitFor();

    await made.getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Paket Sil' });
    await confirm.getByText('Ders Hakkı: 8 Ders').waitFor();
    await confirm.getByRole('button', { name: 'Paketi Sil' }).click();
    await toastShown(page, 'Paket başarıyla silindi.');
    await expect.poll(() => made.count()).toBe(0);
  });

  it('moves a student of a closed period to the other branch and lands on the list', async () => {
    const session = await admin();
    const periods = await get<{ id: number; is_active: boolean }[]>(session, '/periods/list?company_id=1');
    const closed = periods.find((p) => !p.is_active)!;
    const branch = (await get<{ id: number; classes_id: number }[]>(session, '/classesBranch/list?company_id=1'))[0]!;
    const name = `Şube Taşıma ${Date.now() % 100000}`;
    const [made] = await post<{ id: number }[]>(session, '/registration/certain/new/create', {
      registration_application_id: 1, identity: `3${String(Date.now()).slice(-10)}`, name_lastname: name, date_of_birth: '2011-02-03',
      email: 'tasima@ornek.test', phone: '5551234567', active_period: closed.id, class: branch.classes_id, class_branch: branch.id,
      address: 'Kadıköy', registration_fee: 1000, payment_method: 1, payment_installment: 1, monthly_date: 1, installment_maturity_range: 1,
    });
    const page = await browser.page(wide);
    await openAs(page, session, `/applications/registration/detail/${made!.id}`);
    await page.getByRole('button', { name: 'Kayıt Yenile' }).waitFor();
    await page.getByRole('button', { name: 'Şube Değiştir' }).click();
    const dialog = page.getByRole('dialog', { name: 'Şube Değiştir' });
    expect(await dialog.getByLabel('Sınıfı:').isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Güncelle' }).click();
    await dialog.getByText('Kurum Şubesi zorunludur.').waitFor();
    await pickOption(page, dialog.getByLabel('Kurumun Şubeleri:'), 'Bilge Koleji Çankaya Şubesi');
    await expect.poll(() => dialog.getByLabel('Sınıfı:').isDisabled()).toBe(false);
    await dialog.getByLabel('Sınıfı:').click();
    await page.getByRole('listbox').getByRole('option').first().click();
    await dialog.getByLabel('Şubesi:').click();
    await page.getByRole('listbox').getByRole('option').first().click();
    await pickOption(page, dialog.getByLabel('Dönemi:'), '2025-2026 Eğitim Öğretim Yılı - (Aktif)');
    // Choosing the institution branch again clears the three below it.
    await pickOption(page, dialog.getByLabel('Kurumun Şubeleri:'), 'Bilge Koleji Kadıköy Şubesi');
    await expect.poll(() => dialog.getByLabel('Dönemi:').innerText()).toContain('Seçiniz');
    await pickOption(page, dialog.getByLabel('Kurumun Şubeleri:'), 'Bilge Koleji Çankaya Şubesi');
    await expect.poll(() => dialog.getByLabel('Sınıfı:').isDisabled()).toBe(false);
    const classes = await get<{ id: number; name: string }[]>(session, '/branches/class/list?branch_id=2&company_id=2');
    const cbranches = await get<{ id: number; name: string; classes_id: number }[]>(session, '/branches/branch/list?branch_id=2&company_id=2');
    const target = cbranches[0]!;
    await pickOption(page, dialog.getByLabel('Sınıfı:'), classes.find((c) => c.id === target.classes_id)!.name);
    await pickOption(page, dialog.getByLabel('Şubesi:'), target.name);
    await pickOption(page, dialog.getByLabel('Dönemi:'), '2025-2026 Eğitim Öğretim Yılı - (Aktif)');
    const historyBefore = await page.evaluate(() => history.length);
    await dialog.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Öğrenci şubesi başarıyla güncellendi');
    await page.waitForURL('**/applications/registration');
    expect(await page.evaluate(() => history.length)).toBe(historyBefore);

    const cankaya = await inBranch(session, 2);
    const moved = await get<{ class_branch: number; name_lastname: string }>(cankaya, `/registration/detail?company_id=2&student_id=${made!.id}`);
    expect(moved).toMatchObject({ class_branch: target.id, name_lastname: name });
  });

  it('a user without the e-Arşiv key reads the invoices text and is offered neither renew nor branch change', async () => {
    const session = await admin();
    const student = await demoStudent(session);
    const clerk = await userWith(session, ['ROLE_APPLICATIONS']);
    const invoiceCalls: string[] = [];
    const page = await browser.page(wide);
    page.on('request', (request) => {
      if (request.url().includes('/gib/')) invoiceCalls.push(request.url());
    });
    await openAs(page, clerk, `/applications/registration/invoices/${student.id}`);
    await page.getByText('Faturaları görüntülemek için E-Arşiv (GİB) yetkiniz bulunmuyor.').waitFor();
    expect(invoiceCalls).toEqual([]);
    expect(await page.getByRole('button', { name: 'Şube Değiştir' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Kayıt Yenile' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Yazdır' }).count()).toBe(1);
  });
  it('analyses a student\'s exams: stat cards, subjects, the analysis kept as text, the latest exams', async () => {
    const session = await admin();
    const list = await get<{ results: { id: number; name_lastname: string }[] }>(session, '/registration/certain/list?id=1&page=1&limit=1000');
    let chosen: { id: number; total: number } | null = null;
    for (const student of list.results) {
      const response = await fetch(`${sandbox!.omrApiUrl}/omr/exams/result/detail/all-exams-analysis?company_id=1&student_id=${student.id}`, { headers: headers(session) });
      const answer = (await response.json()) as { total_exams: number };
      if (answer.total_exams > 0) {
        chosen = { id: student.id, total: answer.total_exams };
        break;
      }
    }
    expect(chosen).not.toBeNull();
    const page = await browser.page(wide);
    const dialogs: string[] = [];
    page.on('dialog', (dialog) => void (dialogs.push(dialog.message()), dialog.dismiss()));
    await openAs(page, session, `/applications/registration/exam-analysis/${chosen!.id}`);
    await page.getByText(`${chosen!.total} Sınav`, { exact: true }).waitFor();
    await page.locator('[data-stat="Toplam Sınav"]').getByText(String(chosen!.total)).waitFor();
    expect(await page.locator('[data-stat="Ortalama Başarı"]').innerText()).toMatch(/%\d+/);
    await page.getByText('Ders Bazında İstatistikler').waitFor();
    await page.getByRole('button', { name: 'Genel Değerlendirme' }).waitFor();
    expect(await page.getByRole('button', { name: 'Genel Değerlendirme' }).getAttribute('aria-expanded')).toBe('true');
    // The section with markup opens as text: the tags are read, nothing runs.
    await page.getByRole('button', { name: 'Öneriler' }).click();
    await page.getByText("<script>alert('analiz')</script>", { exact: false }).waitFor();
    expect(await page.getByRole('button', { name: 'Genel Değerlendirme' }).getAttribute('aria-expanded')).toBe('false');
    expect(await page.locator('[data-detail-tab] b, [data-detail-tab] script').count()).toBe(0);
    expect(dialogs).toEqual([]);
    await page.getByText('Son Sınavlar').waitFor();
    expect(await page.getByRole('row').filter({ hasText: 'Tamamlandı' }).count()).toBe(Math.min(10, chosen!.total));

    // No number in the address: the page asks for one instead of calling the service.
    await page.goto(`${appUrl}/applications/registration/exam-analysis/abc`);
    await page.getByText('Herhangi bir sonuç bulunamadı.').or(page.getByText('Öğrenci ID Gerekli')).first().waitFor();
  });
});
