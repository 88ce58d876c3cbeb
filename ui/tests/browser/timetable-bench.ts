// Keystroke to paint in the timetable plan on the generated XL school, against a plain input on the same page,
// in one chromium against a sandbox of its own. Not a test; `node scripts/timetable-bench.mjs` runs it.
import type { Page } from 'playwright-core';
import { instance } from '@/modules/lessons/timetable/bench-school';
import { openSignedIn, presetAppearance } from './chrome-steps';
import { buildUi, launchChromium, serveStatic, startSandbox } from './harness';
import { serviceSignIn, USERS } from './session-steps';

const KEYS = 40;
/** A brisk typist's gap between keys. */
const GAP_MS = 80;

/** The generated school becomes the sandbox company's classes, branches, teachers and timetable. */
async function loadSchool(apiUrl: string, size: string): Promise<number> {
  const { text, raw } = instance(size);
  const { tokens } = await serviceSignIn(apiUrl, USERS.admin);
  const response = await fetch(`${apiUrl}/sandbox/timetable/school`, {
    method: 'POST',
    headers: { authorization: `Bearer ${tokens.access.token}`, 'content-type': 'application/json' },
    body: JSON.stringify({ company_id: 1, document: JSON.parse(text), directory: raw }),
  });
  if (!response.ok) throw new Error(`school: ${response.status} ${await response.text()}`);
  return ((await response.json()) as { sections: number }).sections;
}

/** Milliseconds from each keydown to the frame after it painted, for keys typed into `selector`. */
async function typeLatencies(page: Page, selector: string, keys: readonly string[]): Promise<number[]> {
  await page.evaluate(() => {
    const w = window as unknown as { latencies: number[] };
    w.latencies = [];
    document.addEventListener(
      'keydown',
      () => {
        const start = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => w.latencies.push(performance.now() - start);
          channel.port2.postMessage(null);
        });
      },
      { capture: true },
    );
  });
  await page.locator(selector).first().focus();
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.waitForTimeout(GAP_MS);
  }
  await page.waitForTimeout(1000);
  return page.evaluate(() => (window as unknown as { latencies: number[] }).latencies.slice());
}

const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))] ?? NaN;

export async function runTimetableBench(): Promise<string> {
  const sandbox = await startSandbox();
  const browser = await launchChromium();
  try {
    const sections = await loadSchool(sandbox.apiUrl, 'XL');
    const dir = await buildUi({ name: 'timetable-bench', settings: { NODE_ENV: 'production', FEATURE_TOUR: 'false', API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl } });
    const app = await serveStatic(dir);
    try {
      const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
      await presetAppearance(page, { tourSeen: true });
      await openSignedIn(page, app.url, USERS.admin, '/lessons/timetable/create');
      await page.getByRole('tablist', { name: 'Ders programı adımları' }).waitFor({ timeout: 120_000 });
      await page.getByRole('tab', { name: /^2\. Ders Planı/ }).click();
      const hours = 'table[aria-label="Ders planı"] input[aria-label="Haftalık saat"]';
      await page.locator(hours).first().waitFor();
      // Each key edits the model (4 ↔ 44 hours), so the checks follow every one of them.
      const edits = Array.from({ length: KEYS }, (_, i) => (i % 2 === 0 ? '4' : 'Backspace'));
      const plan = await typeLatencies(page, hours, edits);
      const subject = await typeLatencies(page, 'table[aria-label="Ders planı"] input[aria-label="Ders"]', Array.from({ length: KEYS }, (_, i) => (i % 2 === 0 ? 'a' : 'Backspace')));
      await page.evaluate(() => {
        const input = document.createElement('input');
        input.id = 'bench-plain';
        document.body.prepend(input);
      });
      const plain = await typeLatencies(page, '#bench-plain', edits.map((k) => (k === '4' ? 'a' : k)));
      const line = (name: string, values: number[]) =>
        `${name.padEnd(44)}${quantile(values, 0.5).toFixed(1).padStart(8)} ms${quantile(values, 0.95).toFixed(1).padStart(9)} ms${Math.max(...values).toFixed(1).padStart(9)} ms`;
      const ratio = (values: number[], q: number) => (quantile(values, q) / quantile(plain, q)).toFixed(2);
      return [
        `XL school: ${sections} branches; ${KEYS} keys ${GAP_MS} ms apart into each field, keydown to the frame after it`,
        `${''.padEnd(44)}${'median'.padStart(11)}${'p95'.padStart(12)}${'max'.padStart(12)}`,
        line('plain input on the same page (baseline)', plain),
        line('plan "Ders" (draft until Enter or blur)', subject),
        line('plan "Haftalık saat" (each key an edit)', plan),
        `ratio "Haftalık saat" / plain: median ${ratio(plan, 0.5)}, p95 ${ratio(plan, 0.95)}; "Ders" / plain: median ${ratio(subject, 0.5)}`,
      ].join('\n');
    } finally {
      await app.close();
    }
  } finally {
    await browser.close();
    await sandbox.stop();
  }
}
