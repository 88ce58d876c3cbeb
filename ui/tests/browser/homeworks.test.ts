import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { serviceSignIn, USERS } from './session-steps';
import { posts, row, toast } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1366, height: 768 } };

const inDays = (days: number) => new Date(Date.now() + days * 86_400_000).toISOString().slice(0, 10);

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
    /** A new branch homework's id. */
    async create(details: string) {
      const fields = {
        company_id: '1', classes_id: String(branch.classes_id), classes_branch_id: String(branch.classes_branch_id), lessons_id: String(branch.lessons_id),
        homework_details: details, homework_time: inDays(5), individual_assignment: 'false', registration_ids: '[]',
      };
      return ((await call('/homeworks/create', form(fields))) as { id: number }).id;
    },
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
    await toast(page, 'Ödev başarıyla silindi.').waitFor();
    await line.waitFor({ state: 'detached' });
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
    const silent = await api.create('<p>Sessiz</p>');
    const notified = await api.create('<p>Bildirimli</p>');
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
    await toast(page, 'Ödev değerlendirme başarıyla gerçekleştirildi.').waitFor();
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
    await toast(page, 'Ödev değerlendirme başarıyla gerçekleştirildi.').waitFor();
    await page.waitForURL((u) => u.pathname === '/homework/evaluation');
    expect((completes[1]!.postDataJSON() as { notify: boolean }).notify).toBe(true);
  });
});
