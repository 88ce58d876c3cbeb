import type { Page } from 'playwright-core';
import { describe, expect, inject, it } from 'vitest';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { pickOption, posts, toast } from './page-steps';
import { USERS } from './session-steps';

const browser = useBrowser();
const appUrl = inject('appUrl');
const sandbox = inject('sandbox');

const wide = { viewport: { width: 1400, height: 900 } };
const PERIOD = '2025-2026 Eğitim Öğretim Yılı';

const today = () => new Intl.DateTimeFormat('tr-TR', { day: '2-digit', month: '2-digit', year: 'numeric' }).format(new Date());
const planRow = (page: Page, n: number) => page.locator(`[data-installment="${n}"]`);

async function openCreate(page: Page) {
  await presetAppearance(page, { tourSeen: true });
  await openSignedIn(page, appUrl, USERS.admin, '/finance/operations/create');
  await page.getByRole('button', { name: 'Oluştur' }).waitFor();
}

async function chooseStudent(page: Page, name: string) {
  await pickOption(page, page.getByLabel('Adı Soyadı:'), `${name} - (${PERIOD})`);
  await planRow(page, 1).waitFor();
}

describe.skipIf(!sandbox)('payment create page against the sandbox', () => {
  it('sends instalments picked out of order in that order, then shows them paid; a different amount settles the oldest', async () => {
    const page = await browser.page(wide);
    await openCreate(page);
    const created = posts(page, '/payments/create');

    await page.getByRole('button', { name: 'Oluştur' }).click();
    await page.getByText('Öğrenci seçin.').waitFor();
    expect(created).toHaveLength(0);

    await chooseStudent(page, 'Ece Koç');
    expect(await page.getByLabel('1. Taksit').getAttribute('data-state')).toBe('checked');
    await page.getByLabel('3. Taksit').click();
    await page.getByLabel('2. Taksit').click();
    await page.getByLabel('1. Taksit').click(); // the first open instalment stays picked
    expect(await page.getByLabel('Ödenen Tutar:').inputValue()).toBe('13.500,00');
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Nakit');
    await pickOption(page, page.getByLabel('Kasa'), 'K-00001 - Merkez Kasa');
    await page.getByLabel('İşlem Tarihi:').fill(today());
    await page.getByLabel('Not').fill('Üç taksit');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await toast(page, 'Ödeme başarıyla oluşturuldu.').waitFor();
    const body = created[0]!.postDataJSON();
    expect(body.selectedInstallments.map((r: { installmentNo: number }) => r.installmentNo)).toEqual([1, 3, 2]);
    expect(body).toMatchObject({ price: 13500, payment_method_id: 1, cash_id: 'K-00001', bank_id: null, differentPrice: false, invoicePermission: false });
    // The form is back to its defaults, the student too.
    await planRow(page, 1).waitFor({ state: 'detached' });

    await chooseStudent(page, 'Ece Koç');
    for (const n of [1, 2, 3]) await expect.poll(() => planRow(page, n).innerText()).toContain('Ödendi');
    expect(await page.getByLabel('4. Taksit').getAttribute('data-state')).toBe('checked');

    await page.getByLabel('Ödeme Tutarını Farklı Gir :').click();
    expect(await page.getByLabel('4. Taksit').isDisabled()).toBe(true);
    await page.getByLabel('Ödenen Tutar:').fill('0,5');
    await pickOption(page, page.getByLabel('Ödeme Yöntemi:'), 'Nakit');
    await pickOption(page, page.getByLabel('Kasa'), 'K-00001 - Merkez Kasa');
    await page.getByLabel('İşlem Tarihi:').fill(today());
    await page.getByLabel('Not').fill('Ara ödeme');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await page.getByText('Lütfen ödeme tutarını belirtin.').waitFor();
    await page.getByLabel('Ödenen Tutar:').fill('100');
    await page.getByRole('button', { name: 'Oluştur' }).click();
    await expect.poll(() => created.length).toBe(2);
    await planRow(page, 1).waitFor({ state: 'detached' });
    expect(created[1]!.postDataJSON()).toMatchObject({ price: 100, differentPrice: true, selectedInstallments: [] });
    await chooseStudent(page, 'Ece Koç');
    await expect.poll(() => planRow(page, 4).innerText()).toContain('100,00');
    // No verified e-Arşiv access: the switch stays off with the notice.
    expect(await page.getByLabel('Otomatik e-Arşiv taslak fatura oluşturulsun.').isDisabled()).toBe(true);
    await page.getByText('(Doğrulanmış GIB bilgileriniz bulunmuyor.)').waitFor();
  });
});
