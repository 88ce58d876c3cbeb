import type { Locator, Page, Request } from 'playwright-core';

/** The toast that shows a text. */
export const toast = (page: Page, text: string) => page.locator('[data-sonner-toast]', { hasText: text });

/**
 * Resolves once a toast with the text is on screen. It looks inside the page on every frame: a toast stays three
 * seconds, and a locator's polling from the test process can miss it whole on a busy machine.
 */
export async function toastShown(page: Page, text: string): Promise<void> {
  await page.waitForFunction(
    (wanted) => Array.from(document.querySelectorAll('[data-sonner-toast]')).some((node) => node.textContent?.includes(wanted)),
    text,
    { polling: 'raf' },
  );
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
