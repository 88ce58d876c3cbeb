// The panel's uploader against the real sandbox: whole percentages while sending, the stored image shown back,
// and every stored file read back byte for byte from the address the service answered.
import { randomBytes } from 'node:crypto';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { openFixturePage, type FixturePage } from '../../src/components/app/html-content/xss/browser-page';
import {
  expectImageAndRisingPercentages, PIXEL, watchThrottledProgress,
} from '../../src/components/app/upload/upload-browser-steps';
import { serviceSignIn, USERS } from './session-steps';

const sandbox = inject('sandbox');

describe.skipIf(!sandbox)('uploading to the sandbox', () => {
  let fixture: FixturePage | undefined;
  let page: Page;

  beforeAll(async () => {
    const { tokens } = await serviceSignIn(sandbox!.apiUrl, USERS.teacher);
    const entry = new URL('../../src/components/app/upload/upload-fixture.tsx', import.meta.url);
    fixture = await openFixturePage(entry, 'uploadFixture');
    ({ page } = fixture);
    // The fixture's client carries no session; the page's requests get the signed-in user's token.
    await page.setExtraHTTPHeaders({ authorization: `Bearer ${tokens.access.token}` });
    await page.evaluate((base) => window.uploadFixture.render(base), sandbox!.apiUrl);
  }, 120_000);

  afterAll(async () => {
    await fixture?.close();
  });

  it('shows progress, then the stored image, and keeps every byte', async () => {
    await watchThrottledProgress(page);
    const pdf = randomBytes(6 * 1024 * 1024);
    await page.locator('input[type=file]').setInputFiles([
      { name: '../Şube ödev çizelgesi.pdf', mimeType: 'application/pdf', buffer: pdf },
      { name: 'foto.png', mimeType: 'image/png', buffer: PIXEL },
    ]);
    await expectImageAndRisingPercentages(page);

    const addresses = await page
      .getByAltText('Yüklenen')
      .evaluateAll((images) => images.map((img) => (img as HTMLImageElement).src));
    const origin = new URL(sandbox!.apiUrl).origin;
    expect(addresses).toHaveLength(2);
    expect(addresses[0]).toMatch(new RegExp(`^${origin}/uploads/[0-9a-f]{32}\\.pdf$`));
    expect(addresses[1]).toMatch(new RegExp(`^${origin}/uploads/[0-9a-f]{32}\\.png$`));
    // Public by their unguessable names: read without a token.
    const stored = await Promise.all(
      addresses.map(async (address) => {
        const response = await fetch(address);
        const headers = [response.headers.get('content-type'), response.headers.get('x-content-type-options')];
        return { headers, bytes: Buffer.from(await response.arrayBuffer()) };
      }),
    );
    expect(stored.map(({ headers }) => headers)).toEqual([
      ['application/pdf', 'nosniff'],
      ['image/png', 'nosniff'],
    ]);
    expect(stored[0]!.bytes.equals(pdf)).toBe(true);
    expect(stored[1]!.bytes.equals(PIXEL)).toBe(true);
  }, 30_000);
});
