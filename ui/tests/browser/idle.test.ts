import { describe, expect, inject, it } from 'vitest';
import { presetAppearance } from './chrome-steps';
import { useBrowser } from './fixtures';
import { seedSession } from './session-steps';

const sandbox = inject('sandbox');
const appUrl = inject('appUrl');
const browser = useBrowser();

// Signed-in screens of every kind: the dashboard, server and client lists, detail forms, editors, reports.
const SCREENS = [
  '/dashboard',
  '/applications/registration',
  '/lessons/classes',
  '/lessons/examination',
  '/lessons/timetable',
  '/finance/operations/lists',
  '/finance/cashes',
  '/finance/current-accounts',
  '/finance/income/list',
  '/bulk-transactions/payments',
  '/applications/exam/list',
  '/general-exam/optical/form/list',
  '/homework/lists',
  '/device-operations/my-devices',
  '/employees/lists',
  '/users',
  '/account/settings',
];

describe.skipIf(!sandbox)('a settled screen', () => {
  it('runs no endless animation on any signed-in screen', async () => {
    const page = await browser.page({ viewport: { width: 1440, height: 900 } });
    await presetAppearance(page, { tourSeen: true });
    await seedSession(page, sandbox!.apiUrl);
    const endless: Record<string, string[]> = {};
    for (const path of SCREENS) {
      await page.goto(`${appUrl}${path}`);
      await page.waitForSelector('[data-layout-root]');
      await page.waitForLoadState('networkidle');
      // Spinners of the loading states are gone once the reads are in.
      await page.waitForFunction(() => !document.querySelector('.animate-spin'), undefined, { timeout: 15_000 }).catch(() => {});
      const found = await page.evaluate(() =>
        document
          .getAnimations()
          .filter((animation) => animation.effect?.getTiming().iterations === Number.POSITIVE_INFINITY)
          .map((animation) => {
            const target = (animation.effect as KeyframeEffect | null)?.target;
            const name = animation instanceof CSSAnimation ? animation.animationName : animation.id;
            return `${name} on ${target instanceof Element ? `${target.tagName.toLowerCase()}.${[...target.classList].join('.')}` : '?'}`;
          }),
      );
      if (found.length > 0) endless[path] = found;
    }
    expect(endless).toEqual({});
  });
});
