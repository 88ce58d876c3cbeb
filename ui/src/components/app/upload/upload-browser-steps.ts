// Browser-test steps shared by the uploader's checks (against a loopback stand-in and against the sandbox).
import type { Page } from 'playwright-core';
import { expect } from 'vitest';

/** The smallest valid PNG: one transparent pixel. */
export const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==',
  'base64',
);

/**
 * Records every progress text the fixture shows and slows uploads to about 4 MB/s, since loopback is too fast to
 * show anything between 0 and 100.
 */
export async function watchThrottledProgress(page: Page): Promise<void> {
  await page.evaluate(() => {
    const seen: string[] = [];
    (window as unknown as { seen: string[] }).seen = seen;
    new MutationObserver(() => {
      const text = document.getElementById('percent')?.textContent;
      if (text && seen.at(-1) !== text) seen.push(text);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 0,
    downloadThroughput: -1,
    uploadThroughput: 4 * 1024 * 1024,
  });
}

/** Waits for the second uploaded image to decode, then checks the recorded texts were rising whole percentages. */
export async function expectImageAndRisingPercentages(page: Page): Promise<void> {
  const image = page.getByAltText('Yüklenen').nth(1);
  await image.waitFor();
  expect(await image.evaluate((img: HTMLImageElement) => img.decode().then(() => img.naturalWidth))).toBe(1);
  const seen = await page.evaluate(() => (window as unknown as { seen: string[] }).seen);
  expect(seen.every((text) => /^ %\d{1,3}$/.test(text))).toBe(true);
  const figures = seen.map((text) => Number(text.slice(2)));
  expect(figures.length).toBeGreaterThanOrEqual(3);
  expect(figures).toEqual([...figures].sort((a, b) => a - b));
  expect(figures.at(-1)).toBe(100);
}
