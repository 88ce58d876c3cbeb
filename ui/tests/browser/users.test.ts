import type { Locator, Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, toastShown } from './page-steps';
import { serviceSignIn, signInAt, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1400, height: 900 } };
const DEMO_STAFF_PASSWORD = 'Demo.Personel1';

async function open(page: Page, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
}

const rowOf = (page: Page, email: string) => page.getByRole('row').filter({ hasText: email });
const card = (page: Page, name: string) => page.locator(`[data-role-card="${name}"]`);
/** A form field by its name (the labels carry the required mark). */
const field = (form: Locator, name: string) => form.locator(`#field-${name}`);

async function filterByEmail(page: Page, text: string) {
  await page.getByLabel('Email:').fill(text);
  await page.getByRole('button', { name: 'Filtrele' }).click();
}

/** Only this file's calls take the fault: the catalogue is read with the company as `id`. */
async function failCatalogueOnce() {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const response = await fetch(`${sandbox!.apiUrl}/sandbox/faults`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ method: 'GET', path: '/roles/all-keys-list', status: 500, message: 'İzin listesi okunamadı.', times: 1 }),
  });
  if (!response.ok) throw new Error(`faults: ${response.status}`);
}

describe.skipIf(!sandbox)('users and roles against the sandbox', () => {
  it('offers no "Sil" on the own row, and an update with empty passwords keeps the old password', async () => {
    const page = await browser.page(wide);
    await open(page, '/users');
    await filterByEmail(page, 'yonetici@');
    const own = rowOf(page, USERS.admin.email);
    await own.getByRole('button', { name: 'Güncelle' }).waitFor();
    expect(await own.getByRole('button', { name: 'Sil' }).count()).toBe(0);

    await filterByEmail(page, 'elif.demir@');
    const other = rowOf(page, 'elif.demir@demo.tarvona.test');
    await other.getByRole('button', { name: 'Sil' }).waitFor();
    await other.getByRole('button', { name: 'Güncelle' }).click();
    const sheet = page.getByRole('dialog', { name: 'Kullanıcı Güncelle' });
    expect(await field(sheet, 'name').inputValue()).toBe('Elif');
    expect(await field(sheet, 'password').inputValue()).toBe('');
    await field(sheet, 'surname').fill('Demirci');
    const updates = posts(page, '/company/users/update');
    await sheet.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Kullanıcı başarıyla güncellendi.');
    const body = updates[0]!.postDataJSON() as Record<string, unknown>;
    expect(body).toMatchObject({ surname: 'Demirci', password: '', company_id: 1, phone: '' });
    expect('changepassword' in body).toBe(false);
    await expect.poll(() => other.innerText()).toContain('Demirci');
    await serviceSignIn(sandbox!.apiUrl, { email: 'elif.demir@demo.tarvona.test', password: DEMO_STAFF_PASSWORD });
  });

  it('makes a role of three checks and a user with it, who sees only the granted menu', async () => {
    const stamp = Date.now();
    const roleName = `Sınıf Görevlisi ${stamp}`;
    const email = `sinif.${stamp}@demo.tarvona.test`;
    const page = await browser.page(wide);
    await open(page, '/users/permissions');
    await page.getByRole('button', { name: 'Yeni Rol Ekle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Rol Ekle' });
    await field(dialog, 'group_name').fill(roleName);
    for (const check of ['Anasayfa: Görüntüleme', 'Ders İşlemleri: Görüntüleme', 'Sınıflar: Görüntüleme']) {
      await dialog.getByRole('checkbox', { name: check }).click();
    }
    await dialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Rol başarıyla oluşturuldu.');
    await expect.poll(() => card(page, roleName).innerText()).toContain('Bu roldeki toplam izin sayısı: 3');

    await page.getByRole('link', { name: 'Kullanıcılar' }).first().click();
    await page.getByRole('button', { name: 'Kullanıcı Ekle' }).click();
    const sheet = page.getByRole('dialog', { name: 'Kullanıcı Oluştur' });
    await field(sheet, 'name').fill('Sınıf');
    await field(sheet, 'surname').fill('Görevlisi');
    await field(sheet, 'email').fill(email);
    await pickOption(page, field(sheet, 'authorization'), roleName);
    await field(sheet, 'password').fill('Sinif.Gorev1');
    await field(sheet, 'changepassword').fill('Sinif.Gorev1');
    await sheet.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Kullanıcı başarıyla eklendi.');

    const other = await browser.otherPage(wide);
    await presetAppearance(other, { layout: 'demo1', tourSeen: true });
    await signInAt(other, appUrl, { email, password: 'Sinif.Gorev1' });
    await other.waitForSelector('[data-sidebar] [data-menu-id]');
    const names = await other.$$eval('[data-sidebar] [data-menu-id]', (nodes) => nodes.map((node) => node.textContent?.trim() ?? ''));
    expect(names).toEqual(expect.arrayContaining(['Anasayfa', 'Dersler']));
    for (const hidden of ['Öğrenci İşlemleri', 'Personel İşlemleri', 'Finans', 'Ders Yönetimi', 'Ders Programı']) expect(names).not.toContain(hidden);
    await other.getByRole('button', { name: 'Dersler' }).click();
    await other.getByRole('link', { name: 'Sınıflar' }).waitFor();
  });

  it('"Tümünü Seç" selects every permission and clears them again', async () => {
    const page = await browser.page(wide);
    await open(page, '/users/permissions');
    await card(page, 'Sekreter').waitFor();
    await page.getByRole('button', { name: 'Yeni Rol Ekle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Rol Ekle' });
    const all = dialog.getByRole('checkbox', { name: 'Tümünü Seç' });
    const checks = dialog.getByRole('checkbox');
    await expect.poll(() => checks.count()).toBeGreaterThan(100);
    const checked = () => dialog.locator('[role="checkbox"][data-state="checked"]').count();
    await all.click();
    expect(await checked()).toBe(await checks.count());
    await dialog.getByRole('checkbox', { name: 'Şubeler: Silme' }).click();
    expect(await all.getAttribute('data-state')).toBe('unchecked');
    await all.click();
    expect(await checked()).toBe(await checks.count());
    await all.click();
    expect(await checked()).toBe(0);
  });

  it('does not delete a role in use and shows the service’s reason', async () => {
    const page = await browser.page(wide);
    await open(page, '/users/permissions');
    await card(page, 'Sekreter').getByRole('button', { name: 'Rolü Sil' }).click();
    const question = page.getByRole('alertdialog');
    await question.getByText('Sekreter').waitFor();
    await question.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'kullanıcıda tanımlı olduğu için silinemez.');
    await question.getByRole('button', { name: 'Vazgeç' }).click();
    await card(page, 'Sekreter').waitFor();
  });

  it('leaves only "Yönetici Erişimi" when the catalogue cannot be read, and saves nothing', async () => {
    await failCatalogueOnce();
    const page = await browser.page(wide);
    const creates = posts(page, '/roles/create');
    await open(page, '/users/permissions');
    await toastShown(page, 'İzin listesi okunamadı.');
    await page.getByRole('button', { name: 'Yeni Rol Ekle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Rol Ekle' });
    await dialog.getByText('Yönetici Erişimi').waitFor();
    expect(await dialog.getByRole('row').count()).toBe(2);
    await field(dialog, 'group_name').fill('Boş Rol');
    await dialog.getByRole('button', { name: 'Oluştur' }).click();
    await dialog.getByText('En az 1 rol seçin.').waitFor();
    expect(creates).toHaveLength(0);
  });

  it('shows the not-allowed card without the users key, and the service refuses the list too', async () => {
    const page = await browser.page();
    await signInAt(page, appUrl, USERS.teacher);
    await page.goto(`${appUrl}/users`);
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
    const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.teacher);
    const refused = await fetch(`${sandbox!.apiUrl}/company/users/list?id=1`, { headers: { authorization: `Bearer ${tokens.access.token}` } });
    expect(refused.status).toBe(403);
  });
});
