import type { Locator, Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { USERS } from './session-steps';
import { pickOption, posts, row, toast, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1366, height: 768 } };

async function overlap(a: Locator, b: Locator): Promise<boolean> {
  const [p, q] = [(await a.boundingBox())!, (await b.boundingBox())!];
  return p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height;
}

/** Moves inside the running app, as a user would. */
async function openFromMenu(page: Page, entry: string, path: string) {
  await page.getByRole('link', { name: entry, exact: true }).first().click();
  await page.waitForURL((url) => url.pathname === path);
}

describe.skipIf(!sandbox)('classes, class branches and lessons against the sandbox', () => {
  it('creates a class, a branch under it and a lesson; edits and deletes them through the dialogs and the confirm', async () => {
    const page = await browser.page(wide);
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/lessons');
    // The first allowed lesson page.
    await page.waitForURL((url) => url.pathname === '/lessons/management');

    // A class; its create sends the company in classes_id.
    await openFromMenu(page, 'Sınıflar', '/lessons/classes');
    await row(page, '9. Sınıf').waitFor();
    // The table fills its card.
    const [table, card] = await page.locator('table').evaluate((node) => [node.getBoundingClientRect().width, node.parentElement!.clientWidth]);
    expect(Math.abs(table! - card!)).toBeLessThanOrEqual(1);
    const classCreates = posts(page, '/classes/create');
    await page.getByRole('button', { name: 'Sınıf Oluştur' }).click();
    const classDialog = page.getByRole('dialog', { name: 'Sınıf Oluştur' });
    await classDialog.getByRole('button', { name: 'Oluştur' }).click();
    await classDialog.getByText('Sınıf adı belirtin.').waitFor();
    await classDialog.getByLabel('Sınıf Adı').fill('Hazırlık Sınıfı');
    await classDialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Sınıf başarıyla oluşturuldu.');
    expect(classCreates.map((request) => request.postDataJSON())).toEqual([{ classes_id: 1, name: 'Hazırlık Sınıfı' }]);
    // The toast keeps clear of the page's actions and of the next dialog's, opened while it is still up.
    const created = toast(page, 'Sınıf başarıyla oluşturuldu.');
    expect(await overlap(created, page.getByRole('button', { name: 'Sınıf Oluştur' }))).toBe(false);
    await page.getByRole('button', { name: 'Sınıf Oluştur' }).click();
    for (const action of ['Oluştur', 'Vazgeç', 'Kapat']) {
      expect(await overlap(created, classDialog.getByRole('button', { name: action, exact: true }))).toBe(false);
    }
    await classDialog.getByRole('button', { name: 'Vazgeç' }).click();

    // A branch under the new class: the class select reads the class lookup, which the class change refreshed.
    await openFromMenu(page, 'Şubeler', '/lessons/branch');
    // Newest first: with twelve demo branches the new one still lands on the first page of ten.
    await row(page, '12-C').waitFor();
    await page.getByRole('button', { name: 'Şube Oluştur' }).click();
    const branchDialog = page.getByRole('dialog', { name: 'Şube Oluştur' });
    await branchDialog.getByLabel('Şube Adı').fill('Hazırlık-A');
    await branchDialog.getByRole('button', { name: 'Oluştur' }).click();
    await branchDialog.getByText('Sınıf belirtin.').waitFor();
    await pickOption(page, branchDialog.getByLabel('Sınıf:'), 'Hazırlık Sınıfı');
    await branchDialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Şube başarıyla oluşturuldu.');
    await expect.poll(() => row(page, 'Hazırlık-A').innerText()).toContain('Hazırlık Sınıfı');

    // Edit the branch: moved to another class and renamed; the loaded record goes back whole.
    const branchUpdates = posts(page, '/classesBranch/update');
    await row(page, 'Hazırlık-A').getByRole('button', { name: 'Düzenle' }).click();
    const editDialog = page.getByRole('dialog', { name: 'Şube Düzenle' });
    expect(await editDialog.getByLabel('Şube', { exact: true }).inputValue()).toBe('Hazırlık-A');
    await pickOption(page, editDialog.getByLabel('Sınıf:'), '9. Sınıf');
    await editDialog.getByLabel('Şube', { exact: true }).fill('9-D');
    await editDialog.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Şube başarıyla güncellendi.');
    await expect.poll(() => row(page, '9-D').innerText()).toContain('9. Sınıf');
    const sent = branchUpdates[0]!.postDataJSON() as Record<string, unknown>;
    expect(sent).toMatchObject({ name: '9-D', classes_branch_id: 1, class: { name: 'Hazırlık Sınıfı' } });
    expect(sent.classes_id).not.toBe((sent.class as { id: number }).id);
    expect(sent.id).toBeTruthy();
    expect(sent.created_at).toBeTruthy();

    // A lesson, refused at 16 characters, then deleted through the confirm.
    await openFromMenu(page, 'Ders Yönetimi', '/lessons/management');
    await row(page, 'Matematik').waitFor();
    await page.getByRole('button', { name: 'Dersler Oluştur' }).click();
    const lessonDialog = page.getByRole('dialog', { name: 'Ders Oluştur' });
    await lessonDialog.getByLabel('Kısa Kodu').fill('ABCDEFGHIJKLMNOP');
    await lessonDialog.getByLabel('Ders Adı').fill('Felsefe');
    await lessonDialog.getByRole('button', { name: 'Oluştur' }).click();
    await lessonDialog.getByText('En fazla 15 karakter belirtebilirsiniz.').waitFor();
    await lessonDialog.getByLabel('Kısa Kodu').fill('FEL');
    await lessonDialog.getByRole('button', { name: 'Oluştur' }).click();
    await toastShown(page, 'Ders başarıyla oluşturuldu.');
    await row(page, 'Felsefe').waitFor();

    await row(page, 'Felsefe').getByRole('button', { name: 'Sil' }).click();
    const confirm = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Ders Sil' }));
    await confirm.getByText('dersini silmek istediğinize emin misiniz?').waitFor();
    expect(await confirm.innerText()).toContain('Felsefe dersini silmek istediğinize emin misiniz?');
    expect(await confirm.locator('strong').innerText()).toBe('Felsefe');
    await confirm.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Ders başarıyla silindi.');
    await expect.poll(() => row(page, 'Felsefe').count()).toBe(0);

    // A class with branches stays: the refusal shows and the confirm stays open until cancelled.
    await openFromMenu(page, 'Sınıflar', '/lessons/classes');
    await row(page, '9. Sınıf').getByRole('button', { name: 'Sil' }).click();
    const refuse = page.getByRole('alertdialog').or(page.getByRole('dialog', { name: 'Sınıf Sil' }));
    await refuse.getByText('9. Sınıf sınıfını silmek istediğinize emin misiniz?').waitFor();
    await refuse.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Bu sınıfa bağlı şubeler bulunduğu için sınıf silinemez.');
    expect(await refuse.isVisible()).toBe(true);
    await refuse.getByRole('button', { name: 'Vazgeç' }).click();
    await refuse.waitFor({ state: 'hidden' });

    // The emptied class is renamed, then deleted.
    await row(page, 'Hazırlık Sınıfı').getByRole('button', { name: 'Düzenle' }).click();
    const classEdit = page.getByRole('dialog', { name: 'Sınıf Düzenle' });
    await classEdit.getByLabel('Sınıf', { exact: true }).fill('Hazırlık');
    await classEdit.getByRole('button', { name: 'Güncelle' }).click();
    await toastShown(page, 'Sınıf başarıyla güncellendi.');
    await row(page, 'Hazırlık').getByRole('button', { name: 'Sil' }).click();
    await refuse.getByText('Hazırlık sınıfını silmek istediğinize emin misiniz?').waitFor();
    await refuse.getByRole('button', { name: 'Sil' }).click();
    await toastShown(page, 'Sınıf başarıyla silindi.');
    await expect.poll(() => row(page, 'Hazırlık').count()).toBe(0);
    // The refused delete is reported by the error toast, not on the console.
    expect(browser.consoleErrors.filter((text) => !text.includes('409'))).toEqual([]);
  }, 150_000);
});
