import type { Page, Request } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { serviceSignIn, storedSession, USERS } from './session-steps';
import { row, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1280, height: 800 } };
const KADIKOY = 'Bilge Koleji Kadıköy Şubesi';
const CANKAYA = 'Bilge Koleji Çankaya Şubesi';

/** The table row with a cell of exactly this text. */
const pathOf = (page: Page) => new URL(page.url()).pathname;

/** The requests of the page whose address contains `part`, as they go out. */
function watch(page: Page, part: string): Request[] {
  const seen: Request[] = [];
  page.on('request', (request) => {
    if (request.url().includes(part) && request.method() !== 'OPTIONS') seen.push(request);
  });
  return seen;
}

async function createPeriod(name: string): Promise<void> {
  const { tokens, user } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const response = await fetch(`${sandbox!.apiUrl}/periods/create`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ name, is_active: false, company_id: user.company_id, user_id: user.id }),
  });
  if (!response.ok) throw new Error(`periods/create: ${response.status}`);
}

describe.skipIf(!sandbox)('institution context, branches and periods against the sandbox', () => {
  it('switches branch from the user menu: one request, a new session, the dashboard and only the new branch’s data', async () => {
    await createPeriod('Kadıköy Yaz Okulu');
    const page = await browser.page(wide);
    await presetAppearance(page, { layout: 'demo3' });
    await openSignedIn(page, appUrl, USERS.admin, '/periods');
    await row(page, 'Kadıköy Yaz Okulu').waitFor();
    const before = await storedSession(page);
    const switches = watch(page, '/auth/change/branch');
    const periodReads = watch(page, '/periods/list');

    await page.getByRole('button', { name: 'Kullanıcı menüsü' }).click();
    await page.getByRole('menuitem', { name: 'Şubeler' }).click();
    await page.getByRole('menuitem', { name: CANKAYA }).click();
    await page.waitForURL((url) => url.pathname === '/dashboard');
    await page.locator('[data-layout-root]').waitFor();

    expect(switches).toHaveLength(1);
    const after = await storedSession(page);
    expect(after?.user.company_id).toBe(2);
    expect(after?.tokens.access.token).not.toBe(before?.tokens.access.token);
    // The old session's token no longer opens anything.
    const stale = await fetch(`${sandbox!.apiUrl}/periods/list?company_id=1`, { headers: { authorization: `Bearer ${before!.tokens.access.token}` } });
    expect(stale.status).toBe(401);
    await page.locator('header').getByRole('button', { name: CANKAYA }).waitFor();

    await page.getByRole('button', { name: 'Kullanıcı menüsü' }).click();
    await page.getByRole('menuitem', { name: 'Şubeler' }).click();
    await expect.poll(() => page.getByRole('menuitem', { name: CANKAYA }).getByLabel('Etkin şube').count()).toBe(1);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');

    await page.goto(`${appUrl}/periods`);
    await row(page, '2025-2026 Eğitim Öğretim Yılı').waitFor();
    expect(await row(page, 'Kadıköy Yaz Okulu').count()).toBe(0);
    expect(periodReads.length).toBeGreaterThan(0);
    for (const request of periodReads) expect(new URL(request.url()).searchParams.get('company_id')).toBe('2');
    expect(pathOf(page)).toBe('/periods');
  });

  it('creates, edits and deletes a branch; an edit that leaves the phone alone sends the stored phone', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/branches/list');
    await row(page, KADIKOY).waitFor();

    await page.getByRole('button', { name: 'Şube Ekle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Şube Ekle' });
    await dialog.getByRole('button', { name: 'Ekle' }).click();
    await dialog.getByText('Lütfen şube adını belirtin').waitFor();
    await dialog.getByLabel('Şube Adı').fill('Merkez');
    await dialog.getByLabel('Yetkili Adı').fill('Ali');
    await dialog.getByLabel('Yetkili Soyadı').fill('Kaya');
    await dialog.getByLabel('Yetkili Telefon Numarası').fill('0532 111 22 33');
    expect(await dialog.getByLabel('Yetkili Telefon Numarası').inputValue()).toBe('(532) 111-2233');
    await dialog.getByRole('button', { name: 'Ekle' }).click();
    await toastShown(page, 'Şube başarıyla eklendi.');
    await row(page, 'Merkez').waitFor();
    expect(await row(page, 'Merkez').innerText()).toContain('(532) 111-2233');

    const updates = watch(page, '/branches/update');
    await row(page, 'Merkez').getByRole('button', { name: 'Güncelle' }).click();
    const edit = page.getByRole('dialog', { name: 'Şube Bilgileri Düzenle' });
    await edit.getByLabel('Yetkili Adı').fill('   ');
    await edit.getByRole('button', { name: 'Düzenle' }).click();
    await edit.getByText('Lütfen şube yetkili adını belirtin').waitFor();
    expect(updates).toHaveLength(0);
    await edit.getByLabel('Yetkili Adı').fill('Selin');
    await edit.getByRole('button', { name: 'Düzenle' }).click();
    await toastShown(page, 'Şube başarıyla güncellendi.');
    await row(page, 'Selin').waitFor();
    const sent = updates[0]!.postDataJSON() as Record<string, unknown>;
    expect(sent).toMatchObject({ company_name: 'Merkez', contact_name: 'Selin', contact_surname: 'Kaya', contact_phone: '5321112233', company_id: 1 });
    expect(sent.created_at).toBeTruthy();

    await row(page, 'Merkez').getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Şube Sil' }));
    await confirm.getByText('şubesini silmek istediğinize emin misiniz?').waitFor();
    expect(await confirm.innerText()).toContain('Merkez şubesini silmek istediğinize emin misiniz?');
    expect(await confirm.locator('strong').innerText()).toBe('Merkez');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Şube başarıyla silindi.');
    await expect.poll(() => row(page, 'Merkez').count()).toBe(0);
    await row(page, KADIKOY).waitFor();
  });

  it('creates an active period with the note about the open one, then renames it', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/periods');
    await row(page, '2025-2026 Eğitim Öğretim Yılı').waitFor();
    const creates = watch(page, '/periods/create');

    await page.getByRole('button', { name: 'Dönem Oluştur' }).click();
    const dialog = page.getByRole('dialog', { name: 'Dönem Oluştur' });
    await dialog.getByLabel('Adı').fill('2');
    await dialog.getByRole('button', { name: 'Oluştur' }).click();
    await dialog.getByText('Lütfen dönem adını en az 2 karakter belirtin').waitFor();
    await dialog.getByLabel('Adı').fill('2026-2027 Eğitim Öğretim Yılı');
    expect(await dialog.getByText('Dönem Ekleme').count()).toBe(0);
    await dialog.getByRole('switch', { name: 'Aktif dönem mi?' }).click();
    await dialog.getByText('Dönem Ekleme').waitFor();
    await dialog.getByText('var olan aktif döneminiz kapatılacaktır.', { exact: false }).waitFor();
    await dialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Dönem başarıyla eklendi.');
    expect(creates).toHaveLength(1);
    expect(creates[0]!.postDataJSON()).toMatchObject({ name: '2026-2027 Eğitim Öğretim Yılı', is_active: true, company_id: 1 });
    await expect.poll(() => row(page, '2026-2027 Eğitim Öğretim Yılı').innerText()).toContain('Aktif');
    await expect.poll(() => row(page, '2025-2026 Eğitim Öğretim Yılı').innerText()).toContain('Pasif');

    await row(page, '2026-2027 Eğitim Öğretim Yılı').getByRole('button', { name: 'Güncelle' }).click();
    const edit = page.getByRole('dialog', { name: 'Dönem Güncelle' });
    expect(await edit.getByText('Dönem Ekleme').count()).toBe(0);
    await edit.getByLabel('Adı').fill('2026-2027 Öğretim Yılı');
    await edit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Dönem başarıyla güncellendi.');
    await expect.poll(() => row(page, '2026-2027 Öğretim Yılı').innerText()).toContain('Aktif');
  });

  it('offers a user without ROLE_BRANCHES no branch entry and keeps the branches screen closed', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.teacher, '/branches/list');
    await page.getByRole('heading', { name: 'Bu sayfaya erişim izniniz bulunmuyor' }).waitFor();
    await page.getByRole('button', { name: 'Kullanıcı menüsü' }).click();
    await page.getByRole('menuitem', { name: 'Görünüm' }).waitFor();
    expect(await page.getByRole('menuitem', { name: 'Şubeler' }).count()).toBe(0);
  });
});
