import { utils, write } from '@e965/xlsx';
import { readFile } from 'node:fs/promises';
import type { Locator } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { parseSpreadsheet } from '@/components/app/spreadsheet-import/core/workbook';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { USERS } from './session-steps';
import { row } from './page-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');
const settles = { timeout: 15_000 };

const HEADERS = [
  'TC Kimlik No', 'Adı Soyadı', 'Doğum Tarihi', 'Email Adresi', 'Telefon Numarası', 'Sınıfı', 'Şube', 'Veli TC Kimlik No',
  'Veli Adı Soyadı', 'Adres', 'Veli Telefon Numarası', 'Veli Email', 'Dönem', 'Kayıt Ücreti', 'Ödeme Yöntemi', 'Taksit Sayısı',
  'Bildirim İzinleri', 'Not',
];

function sheet(rows: unknown[][]): Buffer {
  const book = utils.book_new();
  utils.book_append_sheet(book, utils.aoa_to_sheet([HEADERS, ...rows]), 'Öğrenciler');
  return Buffer.from(write(book, { type: 'buffer', bookType: 'xlsx', bookSST: true }) as Uint8Array);
}

describe.skipIf(!sandbox)('the bulk student import against the sandbox', () => {
  it('saves the template, walks a workbook through the four steps and lists what the service created', async () => {
    const page = await browser.page({ viewport: { width: 1400, height: 900 } });
    await presetAppearance(page, { tourSeen: true });
    await openSignedIn(page, appUrl, USERS.admin, '/bulk-transactions/registration');
    await page.getByRole('heading', { name: 'Toplu Öğrenci İşlemleri' }).first().waitFor();

    // The template is the service's workbook under its own name.
    const [template] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Şablon İndir' }).click()]);
    expect(template.suggestedFilename()).toBe('toplu_ogrenci_islemleri.xlsx');
    const book = parseSpreadsheet(new Uint8Array(await readFile((await template.path())!)), { dateFormat: 'dd.MM.yyyy', parseRaw: false });
    const cells = await book.rows(book.sheets[0]!.name);
    expect(cells[0]).toEqual(HEADERS);
    expect(cells[1]?.slice(0, 3)).toEqual(['33333333333', 'Ali Veli', '2005-10-10 veya 10.10.2005']);

    // Two students (names no other test filters by: the browser tests share one sandbox); the second lacks a
    // name, put right in the last step.
    const stamp = String(Date.now()).slice(-8);
    const identities = [`71${stamp}1`, `71${stamp}2`];
    const student = (identity: string, name: string) => [
      identity, name, '10.10.2012', `toplu${identity}@ornek.test`, '5465555555', '10. Sınıf', '10-B', '33333333333', 'Veli Bey', 'Moda Mah.',
      '5461111111', 'veli@ornek.test', '2025-2026 Eğitim Öğretim Yılı', '25000', 'Nakit', '3', 'Evet', '',
    ];
    await page.getByRole('button', { name: 'Toplu İşlem', exact: true }).click();
    const dialog = page.getByRole('dialog');
    await dialog.getByRole('heading', { name: 'Öğrenci Verilerini Yükle' }).waitFor();
    await dialog.getByText('İzin verilen dosya tipleri: .xlsx, .xls veya .csv').waitFor();
    await dialog.locator('[data-import-file]').setInputFiles({
      name: 'ogrenciler.xlsx', mimeType: 'application/octet-stream', buffer: sheet([student(identities[0]!, 'Yakut Aktarımoğlu'), student(identities[1]!, '')]),
    });
    const stepOf = (d: Locator) => d.getAttribute('data-step');
    const next = () => dialog.getByRole('button', { name: 'İleri' }).click();
    await expect.poll(() => stepOf(dialog), settles).toBe('header');
    await next();
    await expect.poll(() => stepOf(dialog)).toBe('match');
    expect(await dialog.getByRole('button', { name: /^Sonuç: / }).allTextContents()).toEqual(HEADERS);
    await expect.poll(() => dialog.locator('[data-settled]').count(), settles).toBe(HEADERS.length);
    await next();
    await expect.poll(() => stepOf(dialog)).toBe('validate');
    const cell = (index: number, field: string) => dialog.locator('tbody tr[data-row-id]').nth(index).locator(`td[data-field="${field}"]`);
    expect(await cell(1, 'name_lastname').getAttribute('data-level')).toBe('error');
    const name = cell(1, 'name_lastname').getByRole('textbox');
    await name.fill('Zümrüt Aktarımoğlu');
    await name.press('Enter');
    const uploads: unknown[] = [];
    page.on('request', (request) => {
      if (request.url().includes('/bulk-transactions/registration/upload')) uploads.push(request.postDataJSON());
    });
    await dialog.getByRole('button', { name: 'Onayla' }).click();
    await dialog.waitFor({ state: 'detached', ...settles });
    const sent = uploads[0] as { company_id: number; registrations: { validData: Record<string, unknown>[]; invalidData: unknown[]; all: unknown[] } };
    expect(sent.company_id).toBe(1);
    expect(sent.registrations.invalidData).toEqual([]);
    expect(sent.registrations.validData.map((r) => [r.identity, r.name_lastname, r.notification_permission, typeof r.class])).toEqual([
      [identities[0], 'Yakut Aktarımoğlu', true, 'number'],
      [identities[1], 'Zümrüt Aktarımoğlu', true, 'number'],
    ]);

    // The history shows the import until the service has finished it.
    const latest = page.getByRole('row').nth(1);
    await expect.poll(() => latest.innerText(), { timeout: 20_000 }).toMatch(/Öğrenci\s+2\s+0\s+2\s+Tamamlandı/);

    await page.goto(`${appUrl}/applications/registration`);
    for (const identity of identities) await row(page, identity).waitFor(settles);
    expect(await row(page, identities[1]!).innerText()).toContain('Zümrüt Aktarımoğlu');
    expect(browser.consoleErrors).toEqual([]);
  });
});
