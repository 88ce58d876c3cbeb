import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { serviceSignIn, USERS } from './session-steps';
import { pickOption, posts, row, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1366, height: 768 } };

const inDays = (days: number) => new Date(Date.now() + days * 86_400_000).toISOString().slice(0, 10);
const typedDay = (day: string) => day.split('-').reverse().join('.');

/** The multipart fields of a create request, files aside. */
function multipartFields(raw: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const m of raw.matchAll(/name="([^"]+)"\r\n\r\n([^]*?)\r\n--/g)) out[m[1]!] = m[2]!;
  return out;
}

/** The service side of a test: the admin's token and multipart calls. */
async function service() {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const auth = { authorization: `Bearer ${tokens.access.token}` };
  const call = async (path: string, init: RequestInit = {}) => {
    const response = await fetch(`${sandbox!.apiUrl}${path}`, { ...init, headers: { ...auth, ...(init.headers ?? {}) } });
    const body: unknown = await response.json();
    if (!response.ok) throw new Error(`${path}: ${response.status} ${JSON.stringify(body)}`);
    return body;
  };
  const form = (fields: Record<string, string>, files: [string, string][] = []) => {
    const data = new FormData();
    for (const [name, value] of Object.entries(fields)) data.append(name, value);
    for (const [name, text] of files) data.append('documents', new Blob([text], { type: 'application/pdf' }), name);
    return { method: 'POST', body: data };
  };
  const branch = ((await call('/homeworks/list?company_id=1&limit=50')) as { results: { classes_branch_id: number | null; classes_id: number; lessons_id: number }[] })
    .results.find((h) => h.classes_branch_id !== null)!;
  return {
    /** A new homework's id: for the branch, or for the given students. */
    async create(details: string, students: { id: number; name_lastname: string }[] = []) {
      const placement: Record<string, string> = students.length
        ? { individual_assignment: 'true', registration_ids: JSON.stringify(students.map((st) => ({ value: st.id, label: st.name_lastname }))) }
        : { individual_assignment: 'false', registration_ids: '[]', classes_id: String(branch.classes_id), classes_branch_id: String(branch.classes_branch_id) };
      const fields = { company_id: '1', lessons_id: String(branch.lessons_id), homework_details: details, homework_time: inDays(5), ...placement };
      return ((await call('/homeworks/create', form(fields))) as { id: number }).id;
    },
    /** Definite registrations of the active period (other tests may move the branch's students away). */
    definite: async (count: number) =>
      ((await call(`/registration/certain/list?id=1&page=1&limit=${count}`)) as { results: { id: number; name_lastname: string }[] }).results,
    students: async (id: number) =>
      ((await call(`/homeworks/list/students?company_id=1&id=${id}`)) as { students: { id: number; name_lastname: string }[] }).students,
    handIn: (id: number, student: number) =>
      call('/sandbox/homeworks/hand-in', form({ company_id: '1', homework_id: String(id), registration_id: String(student) }, [['cevap.pdf', '%PDF-1.4']])),
  };
}

async function open(page: Page, path: string) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, path);
}

describe.skipIf(!sandbox)('homework against the sandbox', () => {
  it('shows a stored description inert in the sheet, and deletes through the confirm', async () => {
    const api = await service();
    const id = await api.create('<p>Okuma</p><script>window.__ran = 1</script><img src="x" onerror="window.__ran = 2">');
    const page = await browser.page(wide);
    await open(page, '/homework/lists');
    const line = row(page, String(id));
    await line.getByRole('button', { name: 'Detaylar' }).click();
    const sheet = page.getByRole('dialog', { name: 'Ödev Detayları' });
    await sheet.getByText('Okuma').waitFor();
    expect(await sheet.locator('script, [onerror]').count()).toBe(0);
    expect(await page.evaluate(() => (window as { __ran?: number }).__ran)).toBeUndefined();
    await sheet.getByRole('button', { name: 'Kapat' }).first().click();

    await line.getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Ödev Sil' }));
    await confirm.getByText(`${id}`, { exact: true }).waitFor();
    await confirm.getByRole('button', { name: /Sil|Evet|Onayla/ }).last().click();
    await toastShown(page, 'Ödev başarıyla silindi.');
    await line.waitFor({ state: 'detached' });
  });

  it('creates for a branch after a cancelled question, then for two chosen students', async () => {
    const page = await browser.page(wide);
    await open(page, '/homework/lists');
    const creates = posts(page, '/homeworks/create');
    await page.getByRole('button', { name: 'Ödev Oluştur' }).click();
    const dialog = page.getByRole('dialog', { name: 'Ödev Oluştur' });
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    for (const message of ['Sınıf belirtin.', 'Şube belirtin.', 'Ders belirtin.', 'Ödev açıklaması belirtin.', 'Lütfen ödev bitiş tarihini belirtin.']) {
      await dialog.getByText(message).waitFor();
    }
    await pickOption(page, dialog.getByLabel('Sınıf', { exact: true }), '9. Sınıf');
    await pickOption(page, dialog.getByLabel('Şube', { exact: true }), '9-A');
    await pickOption(page, dialog.getByLabel('Ders', { exact: true }), 'Fizik');
    await dialog.getByRole('textbox', { name: 'Ödev Detayı' }).click();
    await page.keyboard.type('Deney föyünü doldurun.');
    await dialog.getByLabel('Ödev Bitiş Tarihi').fill(typedDay(inDays(3)));
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    const question = page.getByRole('alertdialog');
    await question.getByText('Seçilen sınıf ve şubenin bildirim izni açık öğrencilerine').waitFor();
    await question.getByRole('button', { name: 'Vazgeç' }).click();
    // Cancelled: the dialog stays, as typed.
    await dialog.getByText('Deney föyünü doldurun.').waitFor();
    expect(creates).toHaveLength(0);
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Oluştur ve Gönder' }).click();
    await toastShown(page, 'Ödev başarıyla oluşturuldu.');
    await dialog.waitFor({ state: 'detached' });
    expect(multipartFields(creates[0]!.postData()!)).toMatchObject({
      company_id: '1', individual_assignment: 'false', registration_ids: '[]', homework_time: inDays(3),
    });

    await page.getByRole('button', { name: 'Ödev Oluştur' }).click();
    await dialog.getByRole('switch', { name: 'Bireysel Ödev' }).click();
    const students = dialog.getByLabel('Öğrenci Adı', { exact: true });
    await students.click();
    const options = page.getByRole('listbox').getByRole('option');
    const names = [await options.nth(0).innerText(), await options.nth(1).innerText()];
    await options.nth(0).click();
    await options.nth(1).click();
    await students.click();
    await pickOption(page, dialog.getByLabel('Ders', { exact: true }), 'Fizik');
    await dialog.getByRole('textbox', { name: 'Ödev Detayı' }).click();
    await page.keyboard.type('Kitap özeti');
    await dialog.getByLabel('Ödev Bitiş Tarihi').fill(typedDay(inDays(0)));
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    await page.getByRole('alertdialog').getByText('Seçilen 2 öğrenciye ve velisine').waitFor();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Oluştur ve Gönder' }).click();
    await expect.poll(() => creates.length).toBe(2);
    const sent = multipartFields(creates[1]!.postData()!);
    expect(sent.individual_assignment).toBe('true');
    expect((JSON.parse(sent.registration_ids!) as { label: string }[]).map((p) => p.label)).toEqual(names.map((n) => n.trim()));
  });

  it('updates with a dropped document, then removes it; a stored script stays inert in the editor', async () => {
    const api = await service();
    const id = await api.create('<p>Eski metin</p><script>window.__ran = 3</script>');
    const page = await browser.page(wide);
    await open(page, '/homework/lists');
    const updates = posts(page, '/homeworks/update');
    await row(page, String(id)).getByRole('button', { name: 'Güncelle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Ödev Güncelle' });
    const editor = dialog.getByRole('textbox', { name: 'Ödev Detayı' });
    await editor.getByText('Eski metin').waitFor();
    expect(await editor.locator('script').count()).toBe(0);
    expect(await page.evaluate(() => (window as { __ran?: number }).__ran)).toBeUndefined();

    const drop = await page.evaluateHandle(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['%PDF-1.4'], 'ek.pdf', { type: 'application/pdf' }));
      return transfer;
    });
    await dialog.locator('[data-drop-zone]').dispatchEvent('drop', { dataTransfer: drop });
    await toastShown(page, 'Doküman başarıyla yüklendi.');
    const link = dialog.getByRole('button', { name: /\/uploads\/[0-9a-f]{32}\.pdf$/ });
    await link.waitFor();
    await dialog.getByRole('button', { name: 'Güncelle', exact: true }).click();
    await toastShown(page, 'Ödev başarıyla güncellendi.');
    const first = updates[0]!.postDataJSON() as { documents: string[]; homework_details: string; id: number };
    expect(first.id).toBe(id);
    expect(first.documents).toHaveLength(1);
    expect(first.homework_details).not.toContain('<script');

    await row(page, String(id)).getByText('1. Doküman').waitFor();
    await row(page, String(id)).getByRole('button', { name: 'Güncelle' }).click();
    await dialog.getByRole('button', { name: 'Sil' }).click();
    await dialog.getByRole('button', { name: 'Güncelle', exact: true }).click();
    await expect.poll(() => updates.length).toBe(2);
    expect((updates[1]!.postDataJSON() as { documents: string[] }).documents).toEqual([]);
    await row(page, String(id)).getByText('Doküman yok').waitFor();
  });

  it('puts chosen and dropped images into the description through the upload service, naming a refused one', async () => {
    const api = await service();
    const id = await api.create('<p>Görselli ödev</p>');
    const page = await browser.page(wide);
    await open(page, '/homework/lists');
    const updates = posts(page, '/homeworks/update');
    await row(page, String(id)).getByRole('button', { name: 'Güncelle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Ödev Güncelle' });
    const editor = dialog.getByRole('textbox', { name: 'Ödev Detayı' });
    await editor.getByText('Görselli ödev').click();

    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==', 'base64');
    const tooBig = { name: 'buyuk.png', mimeType: 'image/png', buffer: Buffer.alloc(5 * 1024 * 1024 + 1) };
    await dialog.locator('input[type="file"][accept^="image/"]').setInputFiles([{ name: 'sekil.png', mimeType: 'image/png', buffer: png }, tooBig]);
    await toastShown(page, 'buyuk.png: görsel en fazla 5 MB olabilir.');
    const images = editor.locator('img[src*="/uploads/"]');
    await expect.poll(() => images.count()).toBe(1);

    const drop = await page.evaluateHandle((bytes) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(bytes)], 'surukle.png', { type: 'image/png' }));
      transfer.items.add(new File(['x'], 'not.txt', { type: 'text/plain' }));
      return transfer;
    }, [...png]);
    // The editor takes a drop only at a place in its text.
    const at = (await editor.getByText('Görselli ödev').boundingBox())!;
    await editor.dispatchEvent('drop', { dataTransfer: drop, clientX: at.x + at.width, clientY: at.y + at.height / 2 });
    await expect.poll(() => images.count()).toBe(2);
    expect(await images.evaluateAll((all) => all.map((img) => (img as HTMLImageElement).naturalWidth))).toEqual([1, 1]);

    await dialog.getByRole('button', { name: 'Güncelle', exact: true }).click();
    await toastShown(page, 'Ödev başarıyla güncellendi.');
    const details = (updates[0]!.postDataJSON() as { homework_details: string }).homework_details;
    expect(details.match(/<img src="[^"]+\/uploads\/[0-9a-f]{32}\.png"/g)).toHaveLength(2);
    await row(page, String(id)).getByRole('button', { name: 'Detaylar' }).click();
    const sheet = page.getByRole('dialog', { name: 'Ödev Detayları' });
    await expect.poll(() => sheet.locator('img[src*="/uploads/"]').count()).toBe(2);
  });

  it('switching or re-choosing an evaluation tab starts its filters afresh', async () => {
    const page = await browser.page(wide);
    await open(page, '/homework/evaluation');
    const start = page.getByLabel('Başlangıç Tarihi:');
    const listed = (path: string, check: (params: URLSearchParams) => boolean) =>
      page.waitForRequest((r) => r.url().includes(path) && check(new URL(r.url()).searchParams));
    const filter = async () => {
      await start.fill('01.01.2020');
      const filtered = listed('/homeworks/list/', (p) => p.get('start_date') === '2020-01-01');
      await page.getByRole('button', { name: 'Filtrele' }).click();
      await filtered;
    };

    await filter();
    const again = listed('/homeworks/list/open', (p) => !p.get('start_date'));
    await page.getByRole('tab', { name: 'Açık Ödevler' }).click();
    const fresh = new URL((await again).url()).searchParams;
    expect(JSON.parse(fresh.get('tabState')!)).toEqual({ name: 'Açık Ödevler', key: 'open' });
    expect(await start.inputValue()).toBe('');

    await filter();
    const closed = listed('/homeworks/list/closed', (p) => !p.get('start_date'));
    await page.getByRole('tab', { name: 'Kapalı Ödevler' }).click();
    await closed;
    expect(await start.inputValue()).toBe('');
    await page.getByRole('columnheader', { name: 'Not Ortalaması' }).waitFor();
  });

  it('shows a hand-in on the detail page, then grades without and with the parents notified, going back each time', async () => {
    const api = await service();
    const chosen = await api.definite(2);
    const silent = await api.create('<p>Sessiz</p>', chosen);
    const notified = await api.create('<p>Bildirimli</p>', chosen);
    const students = await api.students(silent);
    await api.handIn(silent, students[0]!.id);

    const page = await browser.page(wide);
    await open(page, `/homework/detail/${silent}`);
    await page.getByText(`${silent} nolu ödev`).waitFor();
    await page.getByText('Değerlendirme Tamamlanmadı.').waitFor();
    await page.getByRole('button', { name: 'Gönderilen Ödevler (1)' }).click();
    const handins = page.getByRole('dialog', { name: 'Gönderilen Ödevler' });
    await handins.getByText(students[0]!.name_lastname).waitFor();
    await handins.getByRole('button', { name: 'Doküman - 1' }).waitFor();
    await handins.getByRole('button', { name: 'Kapat' }).first().click();

    const completes = posts(page, '/homeworks/evaluate/complete');
    await page.getByRole('button', { name: 'Değerlendir' }).click();
    await page.waitForURL((u) => u.pathname.startsWith(`/homework/evaluate/${silent}/`));
    const grade = page.getByLabel(`${students[0]!.name_lastname} değerlendirme`);
    await grade.fill('-2,5');
    await page.getByLabel(`${students[0]!.name_lastname} açıklama`).fill('Güzel');
    await page.getByRole('button', { name: 'Değerlendirmeyi Tamamla' }).click();
    const check = page.getByRole('dialog', { name: 'Ödev Değerlendirme Kontrol' });
    await check.getByRole('switch').click();
    await check.getByRole('button', { name: 'Değerlendirmeyi tamamla' }).click();
    await toastShown(page, 'Ödev değerlendirme başarıyla gerçekleştirildi.');
    await page.waitForURL((u) => u.pathname === `/homework/detail/${silent}`);
    const sent = completes[0]!.postDataJSON() as { notify: boolean; data: { user_id: number; homework_grade: string; explanation: string }[] };
    expect(sent.notify).toBe(false);
    expect(sent.data).toHaveLength(students.length);
    expect(sent.data[0]).toMatchObject({ user_id: students[0]!.id, homework_grade: '-2.5', explanation: 'Güzel' });
    expect(sent.data.slice(1).every((d) => d.homework_grade === '')).toBe(true);
    await page.getByText('Değerlendirildi.').waitFor();

    await page.goto(`${appUrl}/homework/evaluation`);
    await page.getByRole('tab', { name: 'Açık Ödevler' }).waitFor();
    await row(page, String(notified)).getByRole('button', { name: 'Değerlendir' }).click();
    await page.waitForURL((u) => u.pathname.startsWith(`/homework/evaluate/${notified}/`));
    await page.getByRole('button', { name: 'Değerlendirmeyi Tamamla' }).click();
    await page.getByRole('dialog', { name: 'Ödev Değerlendirme Kontrol' }).getByRole('button', { name: 'Değerlendirmeyi tamamla' }).click();
    await page.getByText(`Çizelgedeki ${students.length} öğrencinin velisine`, { exact: false }).waitFor();
    await page.getByRole('button', { name: 'Tamamla ve Gönder' }).click();
    await page.waitForURL((u) => u.pathname === '/homework/evaluation');
    expect((completes[1]!.postDataJSON() as { notify: boolean }).notify).toBe(true);
  });
});
