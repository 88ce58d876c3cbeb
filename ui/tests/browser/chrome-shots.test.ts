import { mkdirSync } from 'node:fs';
import { describe, inject, it } from 'vitest';
import { testBuildDir } from './harness';
import { useBrowser } from './fixtures';
import { LAYOUT_IDS, openSignedIn, presetAppearance, useOwnBuild } from './chrome-steps';
import { USERS } from './session-steps';

const browser = useBrowser();
const sandbox = inject('sandbox');
const app = useOwnBuild('chrome-shots-app', sandbox);
const shots = `${testBuildDir}/chrome-shots`;

/** Pictures of every layout in both themes, kept under build/ for checking by eye (not assertions). */
describe.skipIf(!sandbox)('layout screenshots', () => {
  it.each(LAYOUT_IDS.flatMap((layout) => (['light', 'dark'] as const).map((theme) => [layout, theme] as const)))('%s %s', async (layout, theme) => {
    mkdirSync(shots, { recursive: true });
    const page = await browser.page({ viewport: { width: 1280, height: 800 } });
    await presetAppearance(page, { layout, theme });
    await openSignedIn(page, app.url, USERS.admin, '/finance/operations/lists');
    await page.waitForTimeout(500);
    await page.screenshot({ path: `${shots}/${layout}-${theme}.png` });
  });
});
