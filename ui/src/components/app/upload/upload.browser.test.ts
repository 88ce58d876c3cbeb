// Uploads through a real browser's transport to a loopback service and shows the stored image back.
import { randomBytes } from 'node:crypto';
import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { openFixturePage, type FixturePage } from '../html-content/xss/browser-page';
import { expectImageAndRisingPercentages, PIXEL, watchThrottledProgress } from './upload-browser-steps';

/** Stores each `images` part in memory under a generated name and serves it back. */
function startService(): Promise<{ server: Server; base: string; stored: Map<string, Buffer> }> {
  const stored = new Map<string, Buffer>();
  const server = createServer((req, res) => {
    res.setHeader('access-control-allow-origin', '*');
    // Watching upload progress makes the browser ask first.
    if (req.method === 'OPTIONS') {
      res.writeHead(204, { 'access-control-allow-methods': 'POST', 'access-control-allow-headers': 'Content-Type' });
      return res.end();
    }
    if (req.method === 'GET') {
      const body = stored.get(req.url ?? '');
      res.writeHead(body ? 200 : 404, { 'content-type': 'image/png' });
      return res.end(body);
    }
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', async () => {
      const form = await new Request('http://x', {
        method: 'POST',
        headers: { 'content-type': req.headers['content-type'] ?? '' },
        body: Buffer.concat(chunks),
      }).formData();
      const names: string[] = [];
      for (const part of form.getAll('images')) {
        if (typeof part === 'string') continue;
        const name = `/files/${randomBytes(8).toString('hex')}`;
        stored.set(name, Buffer.from(await part.arrayBuffer()));
        names.push(`http://127.0.0.1:${(server.address() as AddressInfo).port}${name}`);
      }
      res.writeHead(200, { 'content-type': 'application/json' });
      res.end(JSON.stringify(names));
    });
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () =>
      resolve({ server, base: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1`, stored }),
    ),
  );
}

describe('uploading in a real browser', () => {
  let fixture: FixturePage | undefined;
  let page: Page;
  let service: Awaited<ReturnType<typeof startService>>;

  beforeAll(async () => {
    service = await startService();
    fixture = await openFixturePage(new URL('./upload-fixture.tsx', import.meta.url), 'uploadFixture');
    ({ page } = fixture);
    await page.evaluate((base) => window.uploadFixture.render(base), service.base);
  }, 60_000);

  afterAll(async () => {
    await fixture?.close();
    await new Promise((resolve) => service?.server.close(resolve));
  });

  it('shows whole percentages while sending and then the stored image', async () => {
    await watchThrottledProgress(page);
    await page.locator('input[type=file]').setInputFiles([
      { name: 'ek.bin', mimeType: 'application/octet-stream', buffer: randomBytes(8 * 1024 * 1024) },
      { name: 'foto.png', mimeType: 'image/png', buffer: PIXEL },
    ]);
    await expectImageAndRisingPercentages(page);
    expect([...service.stored.values()].map((b) => b.length).sort((a, b) => a - b)).toEqual([PIXEL.length, 8 * 1024 * 1024]);
  });
});
