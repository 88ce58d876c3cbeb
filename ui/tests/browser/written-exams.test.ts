import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, row, toastShown } from './page-steps';
import { serviceSignIn, USERS, type Credentials } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1440, height: 900 } };
const PDF = '%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n';

interface Exam {
  id: number;
  exam_name: string;
  class_id: number | null;
  branch_id: number | null;
  duration_minutes: number;
  exam_date: string;
  registration_id: number[];
  documents: string[];
}
interface Student {
  id: number;
  name_lastname: string;
  evaluation: { id?: number }[] | null;
}

/** The multipart fields of a request, files aside. */
function multipartFields(raw: string): Record<string, string> {
  const out: Record<string, string> = {};
  for (const m of raw.matchAll(/name="([^"]+)"\r\n\r\n([^]*?)\r\n--/g)) out[m[1]!] = m[2]!;
  return out;
}

/** The service side of a test, signed in as the administrator. */
async function service() {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const call = async <T>(path: string, init: RequestInit = {}): Promise<T> => {
    const headers = { authorization: `Bearer ${tokens.access.token}`, ...(init.body instanceof FormData ? {} : { 'content-type': 'application/json' }) };
    const response = await fetch(`${sandbox!.apiUrl}${path}`, { ...init, headers });
    const body = (await response.json()) as T;
    if (!response.ok) throw new Error(`${path}: ${response.status} ${JSON.stringify(body)}`);
    return body;
  };
  const exams = async () => (await call<{ results: Exam[] }>('/exam/general/list?company_id=1&limit=100')).results;
  return {
    exams,
    named: async (name: string) => (await exams()).find((e) => e.exam_name === name)!,
    students: async (id: number) => (await call<{ students: Student[] }>(`/exam/general/evaluation/list?exam_id=${id}`)).students,
    /**
     * A fresh exam for three definite students of the home branch, so each test grades its own (other files may move
     * a class branch's students away).
     */
    async create(name: string) {
      const ids = (await call<{ results: { id: number }[] }>('/registration/certain/list?id=1&page=1&limit=3')).results.map((r) => r.id);
      const form = new FormData();
      const fields = {
        company_id: '1', class_id: '', branch_id: '', registration_id: JSON.stringify(ids),
        individual_assignment: 'true', exam_name: name, exam_description: '&lt;p&gt;Deneme&lt;/p&gt;', exam_date: '2026-02-02', duration_minutes: '30',
      };
      for (const [k, v] of Object.entries(fields)) form.append(k, v);
      return { id: (await call<{ id: number }>('/exam/general/create', { method: 'POST', body: form })).id, ids };
    },
    /** A panel user of the home branch with only these keys. */
    async user(email: string, keys: string[]): Promise<Credentials> {
      const password = 'Sinav.Okur1';
      await call('/sandbox/users', { method: 'POST', body: JSON.stringify({ company_id: 1, email, password, keys }) });
      return { email, password };
    },
  };
}

async function open(page: Page, path: string, user: Credentials = USERS.admin) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, user, path);
}

const confirmDialog = (page: Page) => page.getByRole('alertdialog');

/** A row action behind the row's "İşlemler" menu. */
async function rowAction(page: Page, name: string, action: string) {
  await row(page, name).getByRole('button', { name: 'İşlemler' }).click();
  await page.getByRole('menuitem', { name: action }).click();
}

describe.skipIf(!sandbox)('written exams against the sandbox', () => {
  it('creates a class exam with a PDF and an individual exam for two students', async () => {
    const page = await browser.page(wide);
    await open(page, '/general-exam/exams/list');
    const creates = posts(page, '/exam/general/create');
    await page.getByRole('button', { name: 'Sınav Oluştur' }).click();
    const dialog = page.getByRole('dialog', { name: 'Sınav Oluştur' });
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    for (const message of ['Sınıf belirtin.', 'Şube belirtin.', 'Sınav adı belirtin.', 'Sınav açıklaması belirtin.', 'Lütfen sınav tarihini belirtin.', 'Süre belirtin.']) {
      await dialog.getByText(message).waitFor();
    }
    await pickOption(page, dialog.getByLabel('Sınıf', { exact: true }), '9. Sınıf');
    await pickOption(page, dialog.getByLabel('Şube', { exact: true }), '9-A');
    await dialog.locator('input[type="file"][accept^=".pdf"]').setInputFiles({ name: 'yazili.pdf', mimeType: 'application/pdf', buffer: Buffer.from(PDF) });
    await dialog.getByLabel('Sınav Adı').fill('Biyoloji 1. Yazılı');
    await dialog.getByRole('textbox', { name: 'Sınav Detayı' }).click();
    await page.keyboard.type('Hücre ve organeller');
    await dialog.getByLabel('Sınav Tarihi').fill('12.01.2026');
    await dialog.getByLabel('Sınav Süresi').fill('40');
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    await toastShown(page, 'Sınav başarıyla oluşturuldu.');
    // A body with a file is not readable from the page's side: the stored exam shows what was sent.
    const stored = await (await service()).named('Biyoloji 1. Yazılı');
    expect(stored).toMatchObject({ registration_id: [], exam_date: '2026-01-12 00:00:00', duration_minutes: 40 });
    expect(stored.documents).toHaveLength(1);
    expect(creates).toHaveLength(1);
    const line = row(page, 'Biyoloji 1. Yazılı');
    await line.getByText('40 dk').waitFor();
    await line.getByText('1. Doküman').waitFor();
    await line.getByText('Hayır').waitFor();

    await page.getByRole('button', { name: 'Sınav Oluştur' }).click();
    await dialog.getByRole('switch', { name: 'Bireysel Sınav' }).click();
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    await dialog.getByText('En az bir kayıt ID belirtmelisiniz.').waitFor();
    const students = dialog.getByLabel('Öğrenci Adı', { exact: true });
    await students.click();
    const options = page.getByRole('listbox').getByRole('option');
    await options.nth(0).click();
    await options.nth(1).click();
    await students.click();
    await dialog.getByLabel('Sınav Adı').fill('Telafi Sınavı');
    await dialog.getByRole('textbox', { name: 'Sınav Detayı' }).click();
    await page.keyboard.type('Kaçırılan konular');
    await dialog.getByLabel('Sınav Tarihi').fill('13.01.2026');
    await dialog.getByLabel('Sınav Süresi').fill('20');
    await dialog.getByRole('button', { name: 'Oluştur', exact: true }).click();
    await expect.poll(() => creates.length).toBe(2);
    await dialog.waitFor({ state: 'detached' });
    const individual = multipartFields(creates[1]!.postData()!);
    expect(individual).toMatchObject({ individual_assignment: 'true', class_id: '', branch_id: '' });
    const ids = JSON.parse(individual.registration_id!) as unknown[];
    expect(ids).toHaveLength(2);
    expect(ids.every((id) => typeof id === 'number')).toBe(true);
    await row(page, 'Telafi Sınavı').getByText('Evet').waitFor();
  });

  it('updates after its question with a dropped document and the stored duration, then deletes', async () => {
    const api = await service();
    const { id, ids } = await api.create('Kimya Ara Sınavı');
    const page = await browser.page(wide);
    await open(page, '/general-exam/exams/list');
    const updates = posts(page, '/exam/general/update');
    await rowAction(page, 'Kimya Ara Sınavı', 'Güncelle');
    const dialog = page.getByRole('dialog', { name: 'Sınav Güncelle' });
    // The stored escaped markup reaches the editor as formatted text.
    await dialog.getByRole('textbox', { name: 'Sınav Detayı' }).getByText('Deneme', { exact: true }).waitFor();
    const drop = await page.evaluateHandle((pdf) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([pdf], 'ek.pdf', { type: 'application/pdf' }));
      return transfer;
    }, PDF);
    await dialog.locator('[data-drop-zone]').dispatchEvent('drop', { dataTransfer: drop });
    await toastShown(page, 'Doküman başarıyla yüklendi.');
    await dialog.getByRole('button', { name: /\/uploads\/[0-9a-f]{32}\.pdf$/ }).waitFor();
    await dialog.getByLabel('Sınav Adı').fill('Kimya Ara Sınavı (güncel)');
    await dialog.getByRole('button', { name: 'Güncelle', exact: true }).click();
    const question = confirmDialog(page);
    await question.getByText('Kimya Ara Sınavı (güncel) adlı sınav güncellenecek.', { exact: false }).waitFor();
    await question.getByText('sınıf / şube değişikliği değerlendirmeleri yeni sınıf / şubedeki velilere açar.', { exact: false }).waitFor();
    await question.getByRole('button', { name: 'Vazgeç' }).click();
    expect(updates).toHaveLength(0);
    await dialog.getByRole('button', { name: 'Güncelle', exact: true }).click();
    await confirmDialog(page).getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Sınav başarıyla güncellendi.');
    const body = updates[0]!.postDataJSON() as Record<string, unknown>;
    expect(body).toMatchObject({ id, duration_minutes: 30, individual_assignment: true, registration_id: ids, class_id: '', branch_id: '', company_id: 1 });
    expect(body.documents).toHaveLength(1);
    await row(page, 'Kimya Ara Sınavı (güncel)').getByText('1. Doküman').waitFor();

    await rowAction(page, 'Kimya Ara Sınavı (güncel)', 'Sil');
    await confirmDialog(page).getByText('Bu sınava ait değerlendirmeler velilerin mobil uygulamasından kaldırılır.', { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınav başarıyla silindi.');
    await row(page, 'Kimya Ara Sınavı (güncel)').waitFor({ state: 'detached' });
  });

  it('saves one evaluation after its question; an out-of-range note is refused before it', async () => {
    const api = await service();
    const { id } = await api.create('Tarih 1. Yazılı');
    const [first] = await api.students(id);
    const page = await browser.page(wide);
    await open(page, `/general-exam/exams/list/${id}`);
    await page.getByRole('heading', { name: 'Tarih 1. Yazılı' }).waitFor();
    await page.getByText('30 dakika').waitFor();
    const saves = posts(page, '/exam/general/evaluation/');
    const line = page.locator(`[data-student="${first!.id}"]`);
    await line.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, 'Lütfen not ve değerlendirme alanlarını doldurunuz.');
    await line.getByPlaceholder('Not girin').fill('120');
    await line.getByPlaceholder('Değerlendirme girin').fill('Çok iyi');
    await line.getByText("Not 100'den büyük olamaz").waitFor();
    await line.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, "Not 100'den büyük olamaz");
    expect(saves).toHaveLength(0);
    await line.getByPlaceholder('Not girin').fill('88,5');
    await line.getByRole('button', { name: 'Kaydet' }).click();
    await confirmDialog(page).getByText(`${first!.name_lastname} için değerlendirme kaydedilecek.`, { exact: false }).waitFor();
    await confirmDialog(page).getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, 'Değerlendirme başarıyla kaydedildi.');
    await line.getByText('Tamamlandı').waitFor();
    await line.getByText('Ayşe Yılmaz').waitFor();
    expect(saves[0]!.url()).toContain('/evaluation/create');
    expect(saves[0]!.postDataJSON()).toMatchObject({
      company_id: 1, exam_id: id, registration_id: first!.id, evaluation_note: 88.5, evaluation_description: 'Çok iyi', evaluator_id: 0, is_finalized: true,
    });
    expect(await line.getByPlaceholder('Not girin').getAttribute('readonly')).not.toBeNull();
  });

  it('saves all evaluations, naming the one that failed', async () => {
    const api = await service();
    const exam = await api.named('Kompozisyon Sınavı');
    const students = await api.students(exam.id);
    const broken = students.find((s) => s.evaluation && s.evaluation[0] && s.evaluation[0].id === undefined)!;
    const open_ = students.filter((s) => !s.evaluation);
    expect(broken).toBeDefined();
    expect(open_.length).toBeGreaterThan(0);
    const page = await browser.page(wide);
    await open(page, `/general-exam/exams/list/${exam.id}`);
    const saves = posts(page, '/exam/general/evaluation/');
    const typed = page.locator(`[data-student="${open_[0]!.id}"]`);
    await typed.getByPlaceholder('Not girin').fill('101');
    await typed.getByPlaceholder('Değerlendirme girin').fill('Eksikleri var');
    await page.getByRole('button', { name: 'Tüm Değerlendirmeleri Kaydet' }).click();
    await toastShown(page, `${open_[0]!.name_lastname}: Not 100'den büyük olamaz`);
    expect(saves).toHaveLength(0);
    await typed.getByPlaceholder('Not girin').fill('75');
    await page.getByRole('button', { name: 'Tüm Değerlendirmeleri Kaydet' }).click();
    const question = confirmDialog(page);
    await question.getByText(`Tablodaki ${students.length} öğrencinin tamamı için değerlendirme kaydı gönderilecek`, { exact: false }).waitFor();
    if (open_.length > 1) await question.getByText(`Notu girilmemiş ${open_.length - 1} öğrenci 0 notuyla gönderilir`, { exact: false }).waitFor();
    await question.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, `${broken.name_lastname} için değerlendirme kaydedilemedi.`);
    const succeeded = students.length - 1 - (open_.length - 1);
    await toastShown(page, `${succeeded} değerlendirme başarıyla kaydedildi.`);
    // The invalid entry sends nothing; the others went one after another.
    expect(saves).toHaveLength(students.length - 1);
    await typed.getByText('Tamamlandı').waitFor();
    const after = await api.students(exam.id);
    expect(after.find((s) => s.id === open_[0]!.id)!.evaluation).toHaveLength(1);
  });

  it('shows the table read-only to a user without the edit key', async () => {
    const api = await service();
    const reader = await api.user('sinav.okur@demo.tarvona.test', ['ROLE_EXAMS', 'ROLE_EXAMS_GENERAL']);
    const exam = await api.named('Kompozisyon Sınavı');
    const page = await browser.page(wide);
    await open(page, `/general-exam/exams/list/${exam.id}`, reader);
    await page.getByRole('heading', { name: 'Kompozisyon Sınavı' }).waitFor();
    const notes = page.getByPlaceholder('Not girin');
    await notes.first().waitFor();
    expect(await notes.evaluateAll((all) => all.every((input) => (input as HTMLInputElement).readOnly))).toBe(true);
    expect(await page.getByRole('button', { name: 'Kaydet' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Tüm Değerlendirmeleri Kaydet' }).count()).toBe(0);
    // The documents open outside.
    const popup = page.waitForEvent('popup');
    await page.getByRole('button', { name: 'Doküman 1' }).click();
    expect((await popup).url()).toMatch(/\/sample-documents\/kompozisyon-konulari\.pdf$/);
  });

  it('searches practice papers once after typing and hands a file to the opener', async () => {
    const page = await browser.page(wide);
    const searches: string[] = [];
    page.on('request', (r) => {
      if (r.url().includes('/omr/exams/essays/list')) searches.push(new URL(r.url()).searchParams.get('search') ?? '');
    });
    await open(page, '/general-exam/optical/essays');
    const tree = page.locator('[data-essays]');
    await tree.getByRole('button', { name: 'TYT Denemeleri' }).waitFor();
    expect(await tree.getByRole('button', { name: 'Yeni Dönem Denemeleri' }).count()).toBe(0);
    const before = searches.length;
    await page.getByLabel('Deneme ara').pressSequentially('ingiliz', { delay: 40 });
    await tree.getByRole('button', { name: 'İngilizce Seviye Sınavları' }).waitFor();
    await expect.poll(() => searches.slice(before)).toEqual(['ingiliz']);
    expect(await tree.getByRole('button', { name: 'TYT Denemeleri' }).count()).toBe(0);
    await page.getByLabel('Deneme ara').fill('bulunmayan deneme');
    await page.getByText('Herhangi bir deneme bulunamadı.').waitFor();
    await page.getByLabel('Deneme ara').fill('');
    const folder = tree.getByRole('button', { name: 'TYT Denemeleri' });
    await folder.click();
    expect(await folder.getAttribute('aria-expanded')).toBe('true');
    const popup = page.waitForEvent('popup');
    await tree.getByRole('button', { name: 'TYT Deneme 1', exact: true }).click();
    expect((await popup).url()).toMatch(/\/sample-documents\/tyt-deneme-1\.pdf$/);
  });
});
