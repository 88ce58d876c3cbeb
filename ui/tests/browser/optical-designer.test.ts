import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { repoDir } from './harness/paths';
import { pickOption, toastShown } from './page-steps';
import { serviceSignIn, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const SHEETGEN = `${repoDir}build/sandbox/tarvona-sheetgen`;

interface Truth {
  page: [number, number];
  blocks: { name: string; kind: string; fieldCount: number; region: [number, number, number, number] }[];
  marks: Record<string, string>;
}

/** A generated sheet and what was drawn on it. */
function sheet(name: string, ...args: string[]): { file: string; truth: Truth } {
  const dir = mkdtempSync(join(tmpdir(), 'tarvona-sheet-'));
  const file = join(dir, `${name}.png`), truthFile = join(dir, `${name}.json`);
  const run = spawnSync(SHEETGEN, ['--out', file, '--truth', truthFile, '--bed', '--rotation', '0.8', '--noise', '6', ...args]);
  if (run.status !== 0) throw new Error(`sheetgen: ${run.stderr}`);
  return { file, truth: JSON.parse(readFileSync(truthFile, 'utf8')) as Truth };
}

/** Drags around a block of the page with the mouse, a little outside its bubbles. */
async function dragAround(page: Page, pageWidth: number, [x, y, w, h]: Truth['blocks'][number]['region']) {
  const box = (await page.getByAltText('Form görseli').boundingBox())!;
  const scale = box.width / pageWidth;
  const at = (px: number, py: number) => [box.x + px * scale, box.y + py * scale] as const;
  await page.mouse.move(...at(x - 8, y - 8));
  await page.mouse.down();
  await page.mouse.move(...at(x + w / 2, y + h / 2), { steps: 4 });
  await page.getByTestId('designer-draft').waitFor();
  await page.mouse.move(...at(x + w + 8, y + h + 8), { steps: 4 });
  await page.mouse.up();
}

const cards = (page: Page) => page.getByTestId('block-card');
/** Opens a block's card unless it is open already (a click on an open header closes it). */
async function openCard(page: Page, index: number) {
  const header = cards(page).nth(index).getByRole('button').first();
  if ((await header.getAttribute('aria-expanded')) !== 'true') await header.click();
  return cards(page).nth(index);
}
const publishButton = (page: Page) => page.getByRole('button', { name: 'Yayınla', exact: true });

describe.skipIf(!sandbox || !existsSync(SHEETGEN))('optical form designer against the sandbox', () => {
  it('draws five blocks on an uploaded blank sheet, saves, calibrates with a filled sample, publishes and archives', async () => {
    const page = await browser.page({ viewport: { width: 1440, height: 1900 } });
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/general-exam/optical/form/designer/new');
    const blank = sheet('blank');
    await page.getByRole('button', { name: 'Form Görseli Seç' }).waitFor();
    await page.locator('input[type=file]').first().setInputFiles(blank.file);
    await page.getByAltText('Form görseli').waitFor();
    await page.getByText('Köşe işaretleriyle hizalama').waitFor();

    const wanted = ['tc', 'adisoyadi', 'kitapcik', 'turkce', 'matematik'];
    const blocks = wanted.map((name) => blank.truth.blocks.find((b) => b.name === name)!);
    for (const [i, block] of blocks.entries()) {
      await dragAround(page, blank.truth.page[0], block.region);
      await expect.poll(() => cards(page).count()).toBe(i + 1);
      await expect.poll(() => cards(page).nth(i).innerText()).toContain(`${block.fieldCount} satır`);
    }
    // A click (a drag under 15 units) selects the block under it instead of detecting.
    const turkce = blocks[3]!.region;
    const box = (await page.getByAltText('Form görseli').boundingBox())!;
    const s = box.width / blank.truth.page[0];
    await page.mouse.click(box.x + (turkce[0] + 20) * s, box.y + (turkce[1] + 20) * s);
    await expect.poll(() => cards(page).count()).toBe(5);
    const turkceCard = cards(page).nth(3);
    await expect.poll(() => turkceCard.getByRole('button').first().getAttribute('aria-expanded')).toBe('true');

    for (const [i, kind] of [[0, 'TC / Öğrenci No — Rakam kolonları'], [1, 'Ad Soyad — Harf kolonları'], [2, 'Kitapçık Türü — A / B / C']] as const) {
      await pickOption(page, (await openCard(page, i)).getByLabel('Alan Tipi'), kind);
    }
    await (await openCard(page, 3)).getByLabel('Ders Adı').fill('Türkçe');
    // A recount keeps the block's span: 20 → 10 doubles the pitch, back to 20 restores it.
    const readout = () => turkceCard.getByText(/^Konum /).innerText();
    const before = await readout();
    await turkceCard.getByLabel('Soru Sayısı').fill('10');
    await expect.poll(readout).not.toBe(before);
    await turkceCard.getByLabel('Soru Sayısı').fill('20');
    await expect.poll(readout).toBe(before);
    await (await openCard(page, 4)).getByLabel('Ders Adı').fill('Matematik');

    const save = page.getByRole('button', { name: 'Taslağı Kaydet' });
    expect(await save.isDisabled()).toBe(true);
    await page.getByLabel('Form Adı').fill('Tarayıcı Deneme Optiği');
    await page.getByLabel('Sınav Tipi (puan hesabı için)').selectOption('lgs');
    await save.click();
    await toastShown(page, 'Form taslağı kaydedildi.');
    await page.waitForURL(/\/form\/designer\/\d+$/);
    expect(await publishButton(page).isDisabled()).toBe(true);

    const filled = sheet('filled', '--fill', 'random', '--seed', '31', '--rotation', '-1.1');
    await page.locator('input[type=file]').nth(1).setInputFiles(filled.file);
    await toastShown(page, 'Kalibrasyon tamamlandı. Okunan değerleri kontrol edin.');
    const read = Object.fromEntries(await page.getByLabel('Okunan değerler').locator('[data-field]').evaluateAll((rows) =>
      rows.map((r) => [r.getAttribute('data-field'), r.querySelector('dd')!.textContent]),
    )) as Record<string, string>;
    const expected = Object.fromEntries(Object.entries(filled.truth.marks)
      .filter(([field]) => wanted.some((name) => new RegExp(`^${name}\\d+$`).test(field)))
      .map(([field, value]) => [field, value === '' ? 'boş' : value]));
    expect(read).toEqual(expected);

    await publishButton(page).click();
    await toastShown(page, 'Form yayınlandı. Artık sınav okumada kullanabilirsiniz.');
    // Any change after the calibration holds publishing back.
    await (await openCard(page, 4)).getByLabel('Ders Adı').fill('Matematik 2');
    await expect.poll(() => publishButton(page).isDisabled()).toBe(true);
    expect(await page.getByLabel('Okunan değerler').count()).toBe(0);

    await page.goto(`${appUrl}/general-exam/optical/form/list`);
    const card = page.getByTestId('optical-form-card').filter({ hasText: 'Tarayıcı Deneme Optiği' });
    await expect.poll(() => card.innerText()).toContain('Yayında');
    expect(await card.innerText()).toContain('2 ders · 40 soru · LGS');
    await card.getByRole('button', { name: 'Arşivle' }).click();
    const dialog = page.getByRole('alertdialog', { name: 'Formu Arşivle' });
    await dialog.getByText('Bu formla okunmuş geçmiş sınavlar etkilenmez; sonuçları ve netleri olduğu gibi kalır.').waitFor();
    await dialog.getByRole('button', { name: 'Arşivle' }).click();
    await toastShown(page, 'Form arşivlendi.');
    await expect.poll(() => card.count()).toBe(0);
  });

  it('shows a form defined by Tarvona read-only, with its note in the list', async () => {
    const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
    const forms = (await (await fetch(`${sandbox!.omrApiUrl}/omr/designer/form/list?company_id=1`, {
      headers: { authorization: `Bearer ${tokens.access.token}` },
    })).json()) as { id: number; name: string; has_design: boolean }[];
    const tarvona = forms.find((f) => f.name === 'Tarvona Standart Optik Form')!;
    expect(tarvona.has_design).toBe(false);

    const page = await browser.page({ viewport: { width: 1440, height: 1000 } });
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/general-exam/optical/form/list');
    const card = page.getByTestId('optical-form-card').filter({ hasText: 'Tarvona Standart Optik Form' });
    await card.getByText('Tarvona tarafından tanımlandı — düzenlenemez, sınavlarda kullanılabilir.').waitFor();
    expect(await card.getByRole('button', { name: 'Arşivle' }).count()).toBe(0);

    await page.goto(`${appUrl}/general-exam/optical/form/designer/${tarvona.id}`);
    await page.getByText('Bu form Tarvona tarafından tanımlanmış ve görsel tasarımcıda düzenlenemez.', { exact: false }).waitFor();
    expect(await page.getByRole('button', { name: 'Taslağı Kaydet' }).count()).toBe(0);
    expect(await page.getByLabel('Form Adı').isDisabled()).toBe(true);
  });

  it('opens a new form read-only for a user who may edit forms but not create them; an existing one stays editable', async () => {
    const admin = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
    const editor = { email: `optik-duzenleyici-${Date.now()}@demo.tarvona.test`, password: 'Optik.Duzen1' };
    const made = await fetch(`${sandbox!.apiUrl}/sandbox/users`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', authorization: `Bearer ${admin.tokens.access.token}` },
      body: JSON.stringify({ company_id: admin.user.company_id, ...editor, keys: ['ROLE_OPTICAL', 'ROLE_OPTICAL_FORMS', 'ROLE_OPTICAL_EDIT'] }),
    });
    expect(made.status).toBe(200);
    const forms = (await (await fetch(`${sandbox!.omrApiUrl}/omr/designer/form/list?company_id=${admin.user.company_id}`, {
      headers: { authorization: `Bearer ${admin.tokens.access.token}` },
    })).json()) as { id: number; name: string }[];
    const draft = forms.find((f) => f.name === 'Deneme Formu (Taslak)')!;

    const page = await browser.page({ viewport: { width: 1440, height: 1000 } });
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, editor, '/general-exam/optical/form/designer/new');
    const notice = page.getByText('Bu formu değiştirme yetkiniz bulunmuyor; form yalnızca görüntülenebilir.');
    await notice.waitFor();
    expect(await page.getByLabel('Form Adı').isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Form Görseli Seç' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Taslağı Kaydet' }).count()).toBe(0);

    await page.goto(`${appUrl}/general-exam/optical/form/designer/${draft.id}`);
    await page.getByLabel('Form Adı').and(page.locator(':enabled')).waitFor();
    expect(await page.getByLabel('Form Adı').inputValue()).toBe('Deneme Formu (Taslak)');
    expect(await notice.count()).toBe(0);
  });
});
