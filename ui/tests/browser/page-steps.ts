import type { Locator, Page, Request } from 'playwright-core';

/** The toast that shows a text. */
export const toast = (page: Page, text: string) => page.locator('[data-sonner-toast]', { hasText: text });

/**
 * Resolves once a toast with the text is on screen. It looks inside the page on every frame: a toast stays three
 * seconds, and a locator's polling from the test process can miss it whole on a busy machine. A timeout names the
 * toasts that were shown meanwhile.
 */
export async function toastShown(page: Page, text: string): Promise<void> {
  try {
    await page.waitForFunction(
      (wanted) => {
        const seen = ((window as { seenToasts?: Set<string> }).seenToasts ??= new Set<string>());
        const texts = Array.from(document.querySelectorAll('[data-sonner-toast]'), (node) => node.textContent ?? '');
        texts.forEach((shown) => seen.add(shown));
        return texts.some((shown) => shown.includes(wanted));
      },
      text,
      { polling: 'raf' },
    );
  } catch (error) {
    const seen = await page.evaluate(() => [...((window as { seenToasts?: Set<string> }).seenToasts ?? [])]).catch(() => []);
    throw new Error(`toast "${text}" not shown; shown meanwhile: ${JSON.stringify(seen)}`, { cause: error });
  }
}

/** The table row with a cell of exactly that text. */
export const row = (page: Page, text: string) => page.getByRole('row').filter({ has: page.getByRole('cell', { name: text, exact: true }) });

/** Every POST whose address contains the part, from now on. */
export function posts(page: Page, part: string): Request[] {
  const seen: Request[] = [];
  page.on('request', (request) => {
    if (request.url().includes(part) && request.method() === 'POST') seen.push(request);
  });
  return seen;
}

/** Opens a select and picks the option of exactly that label from its list. */
export async function pickOption(page: Page, field: Locator, label: string) {
  await field.click();
  await page.getByRole('listbox').getByRole('option', { name: label, exact: true }).click();
}
