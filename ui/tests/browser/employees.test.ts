import type { Page, Request } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, toast } from './page-steps';
import { serviceSignIn, USERS, type Credentials } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1440, height: 960 } };
const PNG = Buffer.from('89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da63f8cfc0f01f0005000201a0b3e0ba0000000049454e44ae426082', 'hex');

type Row = Record<string, unknown> & { id: number };

async function service() {
  const apiUrl = sandbox!.apiUrl;
  const { tokens } = await serviceSignIn(apiUrl, USERS.admin);
  const headers = { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` };
  const call = async <T>(method: 'GET' | 'POST', path: string, body?: object): Promise<T> => {
    const response = await fetch(`${apiUrl}${path}`, { method, headers, body: body && JSON.stringify(body) });
    if (!response.ok) throw new Error(`${path}: ${response.status} ${await response.text()}`);
    return (await response.json()) as T;
  };
  return {
    find: async (search: string) => (await call<{ results: Row[] }>('GET', `/employees/list?company_id=1&limit=100&search=${encodeURIComponent(search)}`)).results[0],
    hr: (status: 0 | 404 | 501) => call('POST', '/sandbox/hr/availability', { company_id: 1, status }),
    workload: (id: number) => call<{ slots: { day: number; hour_index: number; subject: string }[] }>('GET', `/hr/workload?company_id=1&employee_id=${id}`),
    user: async (email: string, keys: string[]): Promise<Credentials> => {
      const password = 'Personel.Deneme1';
      await call('POST', '/sandbox/users', { company_id: 1, email, password, keys });
      return { email, password };
    },
  };
}

async function open(page: Page, path: string, user: Credentials = USERS.admin) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, user, path);
}

/** Another page of the signed-in session. */
const go = (page: Page, path: string) => page.goto(`${appUrl}${path}`);

/** Every GET whose address contains the part, from now on. */
function gets(page: Page, part: string): Request[] {
  const seen: Request[] = [];
  page.on('request', (request) => {
    if (request.url().includes(part) && request.method() === 'GET') seen.push(request);
  });
  return seen;
}

const sheet = (page: Page, title: string) => page.getByRole('dialog', { name: title });
const rowWith = (page: Page, text: string) => page.getByRole('row').filter({ hasText: text });
const multipartFields = (request: Request) => request.postDataBuffer()?.toString('utf8') ?? '';

describe.skipIf(!sandbox)('employees and majors against the sandbox', () => {
  it('creates an employee with a picture, edits it keeping the picture, deletes it; one request per search pause', async () => {
    const api = await service();
    const page = await browser.page(wide);
    await open(page, '/employees/lists');
    await rowWith(page, 'zeynep.sahin@demo.tarvona.test').waitFor();

    await page.getByRole('button', { name: 'Personel Ekle' }).click();
    const form = sheet(page, 'Personel Kaydı Oluştur');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await form.getByText('Lütfen personel adını belirtin.').waitFor();
    await form.getByText('Branş seçimi zorunludur.').waitFor();
    await form.locator('input[type=file]').setInputFiles({ name: 'vesikalik.png', mimeType: 'image/png', buffer: PNG });
    await form.getByLabel('Adı', { exact: true }).fill('Deniz');
    await form.getByLabel('Soyadı').fill('Kayalı');
    await form.getByLabel('Telefon No').fill('5321234567');
    await form.getByLabel('Mail Adresi').fill('deniz.kayali@example.com');
    await form.getByLabel('TC Kimlik No').fill('01234567891');
    await pickOption(page, form.getByLabel('Meslek'), 'Öğretmen');
    await pickOption(page, form.getByLabel('Branş'), 'Kimya');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await toast(page, 'Personel başarıyla oluşturuldu.').waitFor();
    const made = await api.find('deniz.kayali');
    expect(made?.image).toMatch(/\/uploads\/[0-9a-f]+\.png$/);

    // One list request after typing pauses, not one per key.
    const searches = gets(page, '/employees/list?');
    await page.getByPlaceholder('Personel Ara').pressSequentially('kayalı', { delay: 30 });
    await rowWith(page, 'deniz.kayali@example.com').waitFor();
    await page.waitForTimeout(600);
    expect(searches.filter((r) => new URL(r.url()).searchParams.get('search') === 'kayalı')).toHaveLength(1);
    expect(searches.filter((r) => (new URL(r.url()).searchParams.get('search') ?? '') !== 'kayalı')).toHaveLength(0);

    await rowWith(page, 'deniz.kayali@example.com').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Güncelle' }).click();
    const edit = sheet(page, 'Personel Kaydı Güncelle');
    await expect.poll(() => edit.getByLabel('TC Kimlik No').inputValue()).toBe('01234567891');
    await edit.getByLabel('Adı', { exact: true }).fill('Derin');
    const updated = posts(page, '/employees/update');
    await edit.getByRole('button', { name: 'Düzenle' }).click();
    await toast(page, 'Personel bilgileri başarıyla güncellendi.').waitFor();
    const body = multipartFields(updated[0]!);
    expect(body).not.toContain('name="image"');
    expect(body).toMatch(/name="phone"\r\n\r\n5321234567\r\n/);
    const kept = await api.find('deniz.kayali');
    expect([kept?.name, kept?.image]).toEqual(['Derin', made?.image]);

    await rowWith(page, 'deniz.kayali@example.com').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText('Derin Kayalı', { exact: true }).waitFor();
    await confirm.getByText('adlı personel kaydını silmek istediğinize emin misiniz?').waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toast(page, 'Personel kaydı başarıyla silindi.').waitFor();
    expect(await api.find('deniz.kayali')).toBeUndefined();
  });

  it('deletes a major with its warning; its employees then carry the dot', async () => {
    const page = await browser.page(wide);
    await open(page, '/employees/majors');
    await page.getByRole('button', { name: 'Branş Ekle' }).click();
    let form = page.getByRole('dialog', { name: 'Branş Kaydı Oluştur' });
    await form.getByLabel('Branş Adı').fill('Astronomi');
    await form.getByRole('button', { name: 'Oluştur' }).click();
    await toast(page, 'Branş başarıyla oluşturuldu.').waitFor();

    // Give the new major an employee from the employee form.
    await go(page, '/employees/lists');
    await page.getByPlaceholder('Personel Ara').fill('volkan');
    await rowWith(page, 'volkan.sen@demo.tarvona.test').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Güncelle' }).click();
    form = sheet(page, 'Personel Kaydı Güncelle');
    await expect.poll(() => form.getByLabel('TC Kimlik No').inputValue()).toHaveLength(11);
    await pickOption(page, form.getByLabel('Branş'), 'Astronomi');
    await form.getByRole('button', { name: 'Düzenle' }).click();
    await toast(page, 'Personel bilgileri başarıyla güncellendi.').waitFor();

    await go(page, '/employees/majors');
    await rowWith(page, 'Astronomi').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Branşa ait personeller' }).click();
    const holders = page.getByRole('dialog', { name: 'Branşa ait personeller' });
    await holders.getByText('Volkan Şen').waitFor();
    await holders.getByRole('button', { name: 'Kapat' }).last().click();
    await rowWith(page, 'Astronomi').getByRole('button', { name: 'İşlemler' }).click();
    await page.getByRole('menuitem', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByRole('note').filter({ hasText: '1 personel bulunuyor' }).waitFor();
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toast(page, 'Branş kaydı başarıyla silindi.').waitFor();

    await go(page, '/employees/lists');
    await page.getByPlaceholder('Personel Ara').fill('volkan');
    const volkan = rowWith(page, 'volkan.sen@demo.tarvona.test');
    await volkan.getByRole('img', { name: 'Bu kısmı doldurmanız gerekmektedir.' }).waitFor();
    await volkan.getByRole('link', { name: 'Volkan Şen' }).click();
    await page.getByRole('button', { name: /Düzenle/ }).first().getByRole('img', { name: 'Bu kısmı doldurmanız gerekmektedir.' }).waitFor();
  });

  it('shows a rich file\'s overview and reads the sensitive profile only when asked; a save without it carries none', async () => {
    const api = await service();
    const zeynep = (await api.find('zeynep.sahin'))!;
    const page = await browser.page(wide);
    const sensitive = gets(page, '/hr/profile/sensitive');
    await open(page, `/employees/lists/detail/${zeynep.id}`);
    const hero = page.locator('[data-hero]');
    await hero.getByText('Öğretmen - Matematik').waitFor();
    await hero.getByText('Tam Zamanlı').waitFor();
    await hero.getByText(/^İşe giriş 02\.09\.2019 • \d+ yıl/).waitFor();
    await page.locator('[data-figure="documents"]').getByText('1 eksik • 1 süresi doldu • 1 doluyor').waitFor();
    await page.locator('[data-figure="hours"]').waitFor();
    await page.getByText('1 zorunlu belge eksik').waitFor();
    await page.getByRole('list', { name: 'Yaklaşan Olaylar' }).getByText(/tarihinde bitiyor$/).waitFor();
    await page.getByRole('list', { name: 'Son Hareketler' }).getByText('Kesinti').waitFor();
    await page.getByText('101******46', { exact: true }).waitFor();

    await page.getByRole('tab', { name: 'Özlük Bilgileri' }).click();
    await page.getByText('TR06******************1327').waitFor();
    expect(sensitive).toHaveLength(0);
    await page.getByRole('button', { name: 'Göster' }).click();
    await page.getByText('TR 0600 0610 0519 7864 5784 1327').waitFor();
    expect(sensitive).toHaveLength(1);
    await page.getByRole('button', { name: 'Gizle' }).click();
    await page.getByText('TR06******************1327').waitFor();
    // Nothing of it stays in storage.
    const stored = await page.evaluate(() => JSON.stringify({ ...localStorage }) + JSON.stringify({ ...sessionStorage }));
    expect(stored).not.toContain('0006100519786457841327');

    await page.getByRole('button', { name: 'Düzenle' }).last().click();
    const form = sheet(page, 'Özlük Bilgilerini Düzenle');
    await expect.poll(() => form.getByLabel('IBAN').isDisabled()).toBe(true);
    await form.getByLabel('Okul').fill('Boğaziçi Üniversitesi');
    const saved = posts(page, '/hr/profile/save');
    await form.getByRole('button', { name: 'Kaydet' }).click();
    await toast(page, 'Özlük bilgileri kaydedildi.').waitFor();
    const body = saved[0]!.postDataJSON() as Record<string, unknown>;
    expect(body).toMatchObject({ employee_id: zeynep.id, school: 'Boğaziçi Üniversitesi' });
    for (const field of ['identity', 'sgk_number', 'iban']) expect(body).not.toHaveProperty(field);
    await page.getByText('Boğaziçi Üniversitesi').waitFor();
    expect(sensitive).toHaveLength(1);
  });

  it('the teacher\'s grid matches the saved timetable', async () => {
    const api = await service();
    const zeynep = (await api.find('zeynep.sahin'))!;
    const { slots } = await api.workload(zeynep.id);
    const page = await browser.page(wide);
    await open(page, `/employees/lists/detail/${zeynep.id}`);
    await page.getByRole('tab', { name: 'Ders Yükü' }).click();
    const grid = page.getByRole('table', { name: 'Haftalık Program' });
    await grid.waitFor();
    const painted = await grid.evaluate((table) =>
      [...table.querySelectorAll('tbody tr')].flatMap((tr, row) =>
        [...tr.querySelectorAll('td')].flatMap((td, day) => (td.textContent ? [`${row}:${day}`] : [])),
      ),
    );
    const hours = [...new Set(slots.map((s) => s.hour_index))].sort((a, b) => a - b);
    const expected = [...new Set(slots.map((s) => `${hours.indexOf(s.hour_index)}:${s.day}`))];
    expect(painted.sort()).toEqual(expected.sort());
    await page.locator('[data-figure="Haftalık Ders Saati"]').getByText(String(new Set(slots.map((s) => `${s.day}:${s.hour_index}`)).size)).waitFor();
  });

  it('without the HR part every HR section says so, without a toast, while list, form and hero work', async () => {
    const api = await service();
    const zeynep = (await api.find('zeynep.sahin'))!;
    await api.hr(404);
    try {
      const page = await browser.page(wide);
      await open(page, `/employees/lists/detail/${zeynep.id}`);
      await page.locator('[data-hero]').getByText('Öğretmen - Matematik').waitFor();
      await page.getByText('İK Özeti').waitFor();
      await page.getByText('Bu bölüm yakında etkinleşecek').first().waitFor();
      await page.getByText('Personel Bilgileri').waitFor();
      await page.getByRole('tab', { name: 'Özlük Bilgileri' }).click();
      await page.getByRole('tabpanel').getByText('Bu bölüm yakında etkinleşecek').waitFor();
      expect(await page.getByRole('tab', { name: 'Ders Yükü' }).count()).toBe(0);
      expect(await page.locator('[data-sonner-toast]').count()).toBe(0);
      await page.getByRole('button', { name: 'Düzenle' }).first().click();
      await expect.poll(() => sheet(page, 'Personel Kaydı Güncelle').getByLabel('Adı', { exact: true }).inputValue()).toBe('Zeynep');
    } finally {
      await api.hr(0);
    }
  });

  it('shows no "Göster", edit or create without their keys', async () => {
    const api = await service();
    const zeynep = (await api.find('zeynep.sahin'))!;
    const reader = await api.user('personel.okur@demo.tarvona.test', ['ROLE_EMPLOYEES']);
    const page = await browser.page(wide);
    await open(page, `/employees/lists/detail/${zeynep.id}`, reader);
    await page.getByRole('tab', { name: 'Özlük Bilgileri' }).click();
    await page.getByText('TR06******************1327').waitFor();
    expect(await page.getByRole('button', { name: 'Göster' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Düzenle' }).count()).toBe(0);
    await go(page, '/employees/lists');
    await rowWith(page, 'zeynep.sahin@demo.tarvona.test').waitFor();
    expect(await page.getByRole('button', { name: 'Personel Ekle' }).count()).toBe(0);
  });
});
