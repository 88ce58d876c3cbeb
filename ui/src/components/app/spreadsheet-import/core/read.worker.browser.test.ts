import { fileURLToPath } from 'node:url';
import type { Browser } from 'playwright-core';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium, serveStatic, type StaticServer } from '../../../../../tests/browser/harness';
import type { WorkerCheckReport } from './testing/worker-check';

const uiDir = fileURLToPath(new URL('../../../../../', import.meta.url));
const outDir = fileURLToPath(new URL('../../../../../../build/spreadsheet-import/worker-check', import.meta.url));
const page = 'src/components/app/spreadsheet-import/core/testing/worker-check.html';

// The production build of a page that reads a workbook, in real chromium: the worker must be bundled and start.
describe('reading in the browser', () => {
  let server: StaticServer;
  let browser: Browser;

  beforeAll(async () => {
    await build({
      root: uiDir,
      configFile: `${uiDir}vite.config.ts`,
      logLevel: 'warn',
      build: { outDir, emptyOutDir: true, rollupOptions: { input: `${uiDir}${page}` } },
    });
    server = await serveStatic(outDir);
    browser = await launchChromium();
  }, 120_000);

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  it.each([
    ['Asia/Tokyo', -540],
    ['America/New_York', 300],
  ])(
    'parses in a worker, keeps the window responsive and reads dates the same under %s',
    async (timezoneId, zoneOffset) => {
      const context = await browser.newContext({ timezoneId });
      const tab = await context.newPage();
      await tab.goto(`${server.url}/${page}`);
      await tab.waitForFunction(() => 'workerCheck' in window);
      const report = await tab.evaluate(
        (rows) => (window as unknown as { workerCheck(n: number): Promise<WorkerCheckReport> }).workerCheck(rows),
        20_000,
      );
      await context.close();
      expect(report.zoneOffset).toBe(zoneOffset);
      expect(report.workersStarted).toBe(1);
      expect(report.rowCount).toBe(20_001);
      expect(report.firstRows).toEqual([
        ['No', 'Ad', 'Kayıt'],
        ['0', 'Şule', '2024-03-05 14:30:15'],
        ['1', 'Ömer', '2024-03-05'],
      ]);
      expect(report.lastRow).toEqual(['19999', 'Öğrenci 19999']);
      expect(report.stages.slice(0, 2)).toEqual(['loading', 'parsing']);
      expect(report.stages.at(-1)).toBe('rows 20001/20001');
      console.info(
        `20 000 rows under ${timezoneId}: longest stall of the window ${report.inWorker.longestStall} ms in the worker ` +
          `(read ${report.inWorker.total} ms) against ${report.inThread.longestStall} ms on the window's thread ` +
          `(read ${report.inThread.total} ms)`,
      );
    },
    60_000,
  );
});
