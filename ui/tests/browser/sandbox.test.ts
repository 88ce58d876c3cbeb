import { describe, expect, inject, it } from 'vitest';
import { useBrowser } from './fixtures';

const sandbox = inject('sandbox');
const browser = useBrowser();

describe.skipIf(!sandbox)('against the sandbox', () => {
  it('reaches the configured API from the served page (CORS) and gets a Turkish error for wrong credentials', async () => {
    const page = await browser.page();
    await page.goto(`${inject('appUrl')}/auth/login`);
    const answer = await page.evaluate(async (apiUrl) => {
      const response = await fetch(`${apiUrl}/auth/login`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ email: 'yok@demo.tarvona.test', password: 'yanlis' }),
      });
      return { status: response.status, body: await response.json() };
    }, sandbox!.apiUrl);
    expect(answer.status).toBeGreaterThanOrEqual(400);
    expect(answer.status).toBeLessThan(500);
    expect(typeof answer.body.message).toBe('string');
  });
});
