import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { posts, row, toast } from './page-steps';
import { serviceSignIn, USERS, type Credentials } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1440, height: 900 } };

async function open(page: Page, path: string, user: Credentials = USERS.admin) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, user, path);
}

/** The service side: the admin's calls. */
async function service() {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const call = async <T>(path: string, init: RequestInit = {}): Promise<T> => {
    const response = await fetch(`${sandbox!.apiUrl}${path}`, {
      ...init,
      headers: { authorization: `Bearer ${tokens.access.token}`, 'content-type': 'application/json', ...(init.headers ?? {}) },
    });
    const body = (await response.json()) as T;
    if (!response.ok) throw new Error(`${path}: ${response.status} ${JSON.stringify(body)}`);
    return body;
  };
  const post = <T>(path: string, body: object) => call<T>(path, { method: 'POST', body: JSON.stringify(body) });
  return {
    call,
    post,
    documents: async () => (await call<{ results: { id: number; document: string | null; classes_branch: { name: string } | null }[] }>('/timetable/list?company_id=1&page=1&limit=50')).results,
  };
}

describe.skipIf(!sandbox)('timetable document list against the sandbox', () => {
  it('edits a row with a new file, keeping class and branch, then deletes it', async () => {
    const page = await browser.page(wide);
    await open(page, '/lessons/timetable');
    const line = row(page, '2');
    await line.getByRole('button', { name: 'Program' }).waitFor();
    const updates = posts(page, '/timetable/update');
    await line.getByRole('button', { name: 'Düzenle' }).click();
    const dialog = page.getByRole('dialog', { name: 'Ders Programı Düzenle' });
    await dialog.getByRole('button', { name: 'Ders Programı' }).waitFor();
    await dialog.locator('input[type=file]').setInputFiles({ name: 'program.pdf', mimeType: 'application/pdf', buffer: Buffer.from('%PDF-1.4 yeni') });
    await dialog.getByRole('button', { name: 'Ders Programı' }).waitFor({ state: 'detached' });
    await dialog.getByRole('button', { name: 'Düzenle', exact: true }).click();
    await toast(page, 'Ders programı başarıyla güncellendi.').waitFor();
    await dialog.waitFor({ state: 'detached' });
    expect(updates).toHaveLength(1);
    const stored = (await service()).documents();
    expect((await stored).find((d) => d.id === 2)).toMatchObject({ classes_branch: { name: '9-B' }, document: expect.stringContaining('/uploads/') });

    await line.getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog');
    await confirm.getByText('Ders programını silmek istediğinize emin misiniz?').waitFor();
    await confirm.getByRole('button', { name: /Sil/ }).last().click();
    await toast(page, 'Ders programı başarıyla silindi.').waitFor();
    await line.waitFor({ state: 'detached' });
  });
});
