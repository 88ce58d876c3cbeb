import type { Locator, Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { toastShown } from './page-steps';
import { serviceSignIn, USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const wide = { viewport: { width: 1600, height: 1000 } };

/** The builder on its schedule step (where the demo opens). */
async function openSchedule(page: Page) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/lessons/timetable/create');
  await page.getByRole('region', { name: 'Otomatik oluşturma' }).or(page.getByLabel('Otomatik oluşturma')).first().waitFor();
  await page.getByRole('grid', { name: 'Şube programı' }).waitFor();
}

const board = (page: Page) => page.getByRole('grid', { name: 'Şube programı' });
const slot = (page: Page, day: number, period: number) => board(page).locator(`[data-slot="${day}:${period}"] [role="gridcell"]`);
const boardText = (page: Page) => board(page).locator('[role="gridcell"]').evaluateAll((cells) => cells.map((c) => c.textContent ?? '').join('|'));
const generate = (page: Page) => page.getByRole('button', { name: 'Otomatik Oluştur' }).click();
const undo = (page: Page) => page.getByRole('button', { name: 'Geri al (Ctrl+Z)' }).click();

/** Goes past the warnings the demo's plan may have, then waits for the run to end. */
async function runToEnd(page: Page) {
  const before = page.getByRole('dialog', { name: 'Oluşturmadan önce' });
  const running = page.getByRole('dialog', { name: 'Program oluşturuluyor' });
  await before.or(running).or(page.getByRole('region', { name: 'Oluşturma özeti' })).first().waitFor();
  if (await before.isVisible()) await before.getByRole('button', { name: 'Yine de Oluştur' }).click();
  await page.getByRole('region', { name: 'Oluşturma özeti' }).waitFor({ timeout: 60_000 });
  await running.waitFor({ state: 'detached' });
}

/** Goes past the plan's warnings, if any, and answers the rebuild question (checking its text). */
async function pastRebuildQuestions(page: Page, text: string) {
  const before = page.getByRole('dialog', { name: 'Oluşturmadan önce' });
  const question = page.getByRole('alertdialog');
  await before.or(question).first().waitFor();
  if (await before.isVisible()) await before.getByRole('button', { name: 'Yine de Oluştur' }).click();
  await question.getByText(text, { exact: false }).waitFor();
  await question.getByRole('button', { name: 'Baştan Kur' }).click();
}

async function chooseBranches(page: Page, names: string[]) {
  await page.getByRole('button', { name: 'Şubeler' }).click();
  const list = page.getByRole('list', { name: 'Oluşturulacak şubeler' });
  for (const name of names) await list.getByLabel(name).check();
  await page.keyboard.press('Escape');
}

/** A pointer drag with intermediate moves, as a hand would. */
async function drag(page: Page, from: Locator, to: Locator) {
  const a = (await from.boundingBox())!;
  const b = (await to.boundingBox())!;
  await page.mouse.move(a.x + a.width / 2, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(a.x + a.width / 2 + 10, a.y + a.height / 2, { steps: 3 });
  await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2, { steps: 8 });
  await page.mouse.up();
}

describe.skipIf(!sandbox)('timetable schedule step against the sandbox', () => {
  it('fills the demo in slices with a progress bar, applies it as one undo step, and names what stayed unplaced', async () => {
    const page = await browser.page(wide);
    await openSchedule(page);
    const before = await boardText(page);
    await generate(page);
    await runToEnd(page);
    const summary = page.getByRole('region', { name: 'Oluşturma özeti' });
    expect(await summary.innerText()).toMatch(/^Plandaki \d+ ders saati/);
    await page.getByText('Kaydedilmemiş değişiklikler', { exact: true }).waitFor();
    await undo(page);
    await expect.poll(() => boardText(page)).toBe(before);
  });

  it('generates one branch with its shared partner and says so; rebuild asks first and can be stopped', async () => {
    const page = await browser.page(wide);
    await openSchedule(page);
    await chooseBranches(page, ['9. Sınıf / 9-A']);
    await page.getByText('Ortak dersleri olduğu için 9. Sınıf / 9-B de birlikte oluşturulur (ortak ders bütün şubelerine aynı saatte yerleştirilir).').waitFor();
    await page.getByLabel('Baştan kur').check();
    await page.getByText('Kilitli olmayan dersler silinir ve program baştan kurulur. Kilitli hücreler korunur.').waitFor();
    await generate(page);
    await pastRebuildQuestions(page, 'Seçili 2 şubenin kilitli olmayan dersleri silinip yeniden yerleştirilecek.');
    const running = page.getByRole('dialog', { name: 'Program oluşturuluyor' });
    await running.getByText(/İlerleme: %\d+/).waitFor();
    await running.getByText('Program iyileştiriliyor (boş saatler, dağılım)…').waitFor();
    await running.getByRole('button', { name: 'Durdur' }).click();
    await running.waitFor({ state: 'detached' });
    const summary = page.getByRole('region', { name: 'Oluşturma özeti' });
    expect(await summary.innerText()).toMatch(/^Oluşturulan 2 şubenin planındaki .*\(İyileştirme durduruldu\.\)/);
    // Another seed, rebuilt over the same scope: the week placed just now is what it would remove.
    await summary.getByRole('button', { name: 'Farklı Bir Düzen Dene' }).click();
    await pastRebuildQuestions(page, 'Seçili 2 şubenin');
    await running.waitFor({ state: 'detached', timeout: 60_000 });
    await page.getByRole('region', { name: 'Oluşturma özeti' }).waitFor();
  });

  it('refuses to generate over plan errors and leads from an issue to its plan row', async () => {
    const page = await browser.page(wide);
    await openSchedule(page);
    await page.getByRole('tab', { name: /^2\. Ders Planı/ }).click();
    const hours = page.getByRole('table', { name: 'Ders planı' }).getByLabel('Günde en çok').first();
    await hours.fill('0');
    await page.getByRole('tab', { name: /^4\. Program/ }).click();
    await generate(page);
    const dialog = page.getByRole('dialog', { name: 'Oluşturmadan önce' });
    await dialog.getByText('Plan bu hâliyle yerleştirilemez.', { exact: false }).waitFor();
    expect(await dialog.getByRole('button', { name: 'Yine de Oluştur' }).count()).toBe(0);
    await dialog.getByRole('button', { name: /günlük en çok saati en az 1 olmalı/ }).click();
    await dialog.waitFor({ state: 'detached' });
    const row = page.locator('[data-plan-row]').filter({ has: page.locator('input[aria-label="Günde en çok"][value="0"]') });
    await expect.poll(() => row.getByLabel('Ders', { exact: true }).evaluate((input) => input === document.activeElement)).toBe(true);
  });

  it('places from the tray by drag, refuses a locked cell, swaps, clears on the tray, and works by keyboard alone', async () => {
    const page = await browser.page(wide);
    await smallWeek(page);
    await openSchedule(page);
    const tray = page.getByRole('complementary', { name: 'Dersler' });
    const trayRow = (subject: string) => tray.locator('li button').filter({ hasText: subject });
    await tray.getByText('4 saat yerleşmedi').waitFor();
    await drag(page, trayRow('Matematik'), slot(page, 0, 0));
    await toastShown(page, 'Pazartesi 1. ders sabitlenmiş; önce kilidi kaldırın.');
    await drag(page, trayRow('Matematik'), slot(page, 2, 0));
    await expect.poll(() => slot(page, 2, 0).getAttribute('aria-label')).toBe('Çarşamba 1. ders: Matematik');
    await tray.getByText('3 saat yerleşmedi').waitFor();

    // Fizik onto Matematik: they change places.
    await drag(page, slot(page, 0, 1), slot(page, 0, 2));
    await expect.poll(() => slot(page, 0, 2).getAttribute('aria-label')).toBe('Pazartesi 3. ders: Fizik');
    expect(await slot(page, 0, 1).getAttribute('aria-label')).toBe('Pazartesi 2. ders: Matematik');

    // A cell dropped on the tray leaves the week.
    await drag(page, slot(page, 0, 2), tray);
    await expect.poll(() => slot(page, 0, 2).getAttribute('aria-label')).toBe('Pazartesi 3. ders: Boş');

    // Keyboard alone: arrows, Delete, L twice, Enter to the tray and Enter to place there.
    // Each key waits for the focus it moved: a key pressed before the move lands acts on the cell left behind.
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
    await slot(page, 0, 1).click();
    await page.keyboard.press('ArrowDown');
    await expect.poll(focused).toMatch(/^Salı 2\. ders/);
    await page.keyboard.press('ArrowUp');
    await expect.poll(focused).toBe('Pazartesi 2. ders: Matematik');
    await page.keyboard.press('Delete');
    await expect.poll(() => slot(page, 0, 1).getAttribute('aria-label')).toBe('Pazartesi 2. ders: Boş');
    await page.keyboard.press('ArrowRight');
    await expect.poll(focused).toBe('Pazartesi 3. ders: Boş');
    await page.keyboard.press('l');
    await slot(page, 0, 2).locator('[aria-label="Kilitli"]').waitFor();
    await page.keyboard.press('L');
    await slot(page, 0, 2).locator('[aria-label="Kilitli"]').waitFor({ state: 'detached' });
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('[aria-label="Dersler"]') !== null)).toBe(true);
    await page.keyboard.press('Enter');
    await expect.poll(() => slot(page, 0, 2).getAttribute('aria-label')).toBe('Pazartesi 3. ders: Matematik');
  });

  it('moves a shared lesson with its partner, and a teacher-view click opens the board on its cells', async () => {
    const page = await browser.page(wide);
    const week = await smallWeek(page);
    await openSchedule(page);
    await drag(page, slot(page, 1, 0), slot(page, 3, 3));
    await toastShown(page, 'Ortak ders: 9. Sınıf / 9-B şubesinin programı da değişti.');
    expect(await slot(page, 3, 3).getAttribute('aria-label')).toBe('Perşembe 4. ders: Beden Eğitimi ve Spor');

    await page.getByRole('tab', { name: 'Öğretmen görünümü' }).click();
    await page.getByRole('combobox', { name: 'Öğretmen' }).click();
    await page.getByRole('option', { name: week.mathTeacher }).click();
    await page.getByRole('table', { name: 'Öğretmen programı' }).getByRole('button', { name: /Matematik/ }).first().click();
    await board(page).locator('td.ring-2[data-slot="0:0"]').waitFor();
  });
});

/**
 * The page reads a small week of the demo's 9-A and 9-B instead of the stored one (nothing is saved): 9-A has
 * Matematik (4 h, Monday 1st locked and 3rd placed), Fizik (2 h, Monday 2nd) and physical education shared with
 * 9-B (2 h, Tuesday 1st).
 */
async function smallWeek(page: Page) {
  const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.admin);
  const headers = { authorization: `Bearer ${tokens.access.token}` };
  const demo = (await (await fetch(`${sandbox!.apiUrl}/timetable/list-new?company_id=1`, { headers })).json()) as {
    settings: { classHours: unknown; plans: Record<string, { subject: string; teacherId: string }[]> };
    timetables: { classId: string; section: string }[];
  };
  const [a, b] = demo.timetables.map((t) => ({ classId: t.classId, section: t.section, key: `${t.classId}-${t.section}` }));
  const teacherOf = (subject: string) => Object.values(demo.settings.plans).flat().find((i) => i.subject === subject)!.teacherId;
  const [math, physics, literature, pe] = ['Matematik', 'Fizik', 'Türk Dili ve Edebiyatı', 'Beden Eğitimi ve Spor'].map(teacherOf) as [string, string, string, string];
  const row = (subject: string, teacherId: string, weeklyHours: number, extra: object = {}) => ({ id: `p-${subject}`, subject, teacherId, weeklyHours, maxPerDay: 2, block: false, ...extra });
  const week = (cells: [number, number, string, string][]) => {
    const grid = Array.from({ length: 7 }, () => Array.from({ length: 8 }, () => ({ subject: '', teacher: '' })));
    for (const [day, period, subject, teacher] of cells) grid[day]![period] = { subject, teacher };
    return grid;
  };
  const doc = {
    revision: 'small-week',
    settings: {
      classHours: demo.settings.classHours,
      workDays: [0, 1, 2, 3, 4],
      rooms: [{ id: '1', name: 'Fen Laboratuvarı' }],
      plans: {
        [a!.key]: [row('Matematik', math, 4), row('Fizik', physics, 2, { roomId: '1' }), row('Beden Eğitimi ve Spor', pe, 2, { sharedId: 'bed' })],
        [b!.key]: [row('Türk Dili ve Edebiyatı', literature, 3), row('Beden Eğitimi ve Spor', pe, 2, { sharedId: 'bed' })],
      },
      locks: { [a!.key]: [[0, 0]] },
    },
    timetables: [
      { classId: a!.classId, section: a!.section, schedule: week([[0, 0, 'Matematik', math], [0, 1, 'Fizik', physics], [0, 2, 'Matematik', math], [1, 0, 'Beden Eğitimi ve Spor', pe]]) },
      { classId: b!.classId, section: b!.section, schedule: week([[0, 0, 'Türk Dili ve Edebiyatı', literature], [1, 0, 'Beden Eğitimi ve Spor', pe]]) },
    ],
    teacher_settings: {},
  };
  await page.route('**/timetable/list-new**', (route) => route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(doc) }));
  const people = (await (await fetch(`${sandbox!.apiUrl}/employees/list?company_id=1&page=1&limit=100`, { headers })).json()) as { results: { id: number; name: string; surname: string }[] };
  const person = people.results.find((p) => String(p.id) === math)!;
  return { mathTeacher: `${person.name} ${person.surname}` };
}
