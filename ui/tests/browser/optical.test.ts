import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { serviceSignIn, USERS } from './session-steps';
import { pickOption, posts, toastShown } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const UPDATE = '/omr/exams/answer-key-and-achievement-update';
const achievementOf = (page: Page, n: number) => page.getByRole('button', { name: `${n}. soru kazanımı`, exact: true });

/** The next update of the company answers 422, through the sandbox's test aid. */
async function refuseNextUpdate(message: string) {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const response = await fetch(`${sandbox!.apiUrl}/sandbox/faults`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ method: 'POST', path: `/omr/v1${UPDATE}`, status: 422, message, times: 1 }),
  });
  if (!response.ok) throw new Error(`faults: ${response.status}`);
}

describe.skipIf(!sandbox)('answer keys and achievements against the sandbox', () => {
  it('changes achievements on two booklets, keeps them through a refused update, saves and shows them after a reload', async () => {
    const page = await browser.page({ viewport: { width: 1366, height: 900 } });
    await presetAppearance(page, { tourSeen: true });
    // The second sitting of the demo LGS exam: booklets A and B.
    await openSignedIn(page, appUrl, USERS.admin, '/general-exam/optical/answer-key-and-achievement-edit/3');
    await expect.poll(() => page.getByLabel('Kitapçık Türü').innerText()).toBe('A');
    await expect.poll(() => page.getByLabel('Ders Seçin').innerText()).toBe('TURKCE');
    expect(await page.getByRole('list', { name: 'Sorular' }).getByRole('listitem').count()).toBe(20);

    await pickOption(page, achievementOf(page, 1), '80315 - Cümlenin ögeleri');
    await pickOption(page, page.getByLabel('Kitapçık Türü'), 'B');
    await pickOption(page, achievementOf(page, 1), 'TDE.1 - Sözcükte anlam');

    const updates = posts(page, UPDATE);
    const dialog = page.getByRole('alertdialog', { name: 'Cevap Anahtarları ve Kazanımlar' });
    await refuseNextUpdate('Cevap anahtarı şu an güncellenemiyor.');
    await page.getByRole('button', { name: 'Kaydet' }).click();
    await dialog.getByText('Aynı sınav kodundaki bütün sınavların sonuçları yeniden hesaplanır ve velilere yansır. Devam etmek istiyor musunuz?').waitFor();
    await dialog.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, 'Cevap anahtarı şu an güncellenemiyor.');
    await dialog.getByRole('button', { name: 'Vazgeç' }).click();
    await expect.poll(() => achievementOf(page, 1).innerText()).toBe('TDE.1 - Sözcükte anlam');

    await page.getByRole('button', { name: 'Kaydet' }).click();
    await dialog.getByRole('button', { name: 'Kaydet' }).click();
    await toastShown(page, 'Cevap anahtarı ve kazanımlar başarıyla güncellendi');
    const sent = updates.at(-1)!.postDataJSON() as { company_id: number; exam_id: number; answer_key: Array<{ booklet: string; answer_key_and_achievements: Record<string, unknown> }> };
    expect(sent).toMatchObject({ company_id: 1, exam_id: 3 });
    const gainsOf = (booklet: string) => sent.answer_key.find((r) => r.booklet === booklet && 'turkce1' in r.answer_key_and_achievements)?.answer_key_and_achievements.gains;
    expect([gainsOf('A'), gainsOf('B')]).toEqual([3, 16]);
    expect(sent.answer_key).toHaveLength(180);

    await page.reload();
    await expect.poll(() => achievementOf(page, 1).innerText()).toBe('80315 - Cümlenin ögeleri');
    await pickOption(page, page.getByLabel('Kitapçık Türü'), 'B');
    await expect.poll(() => achievementOf(page, 1).innerText()).toBe('TDE.1 - Sözcükte anlam');
  });
});
