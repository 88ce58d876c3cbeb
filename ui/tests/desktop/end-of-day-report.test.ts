import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { BRAND, pause, openShell } from './panel-steps';
import { desktopStage, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: inside the "Rapor Al" and "Yazdır" buttons, clear of their labels.
const AT = {
  askFill: [712, 135],
  ask: [750, 146],
  print: [1190, 222],
} as const;

const free = await sandboxPortFree('desktop end-of-day report test');

describe.skipIf(!free)('the end-of-day report in the desktop shell', () => {
  const stage = desktopStage('end-of-day-report');
  it('"Yazdır" opens the system print dialog over the report', async () => {
    const { x } = stage;
    const { steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('Gün Sonu', 'gün sonu raporu', async () => (await steps.colour(AT.askFill)) === BRAND);
    await steps.click(AT.ask, 1_500);
    await steps.shot('00-report');
    expect(await x.windows('Yazdır|Print')).toEqual([]);
    await x.waitFor('yazdırma penceresi', async () => {
      const dialogs = await x.windows('Yazdır|Print');
      if (dialogs.length > 0) return dialogs;
      await steps.click(AT.print, 1_000);
      return null;
    }, 30_000);
    await pause(1_500);
    await x.run('import', '-window', 'root', `${stage.shots}/01-print-dialog.png`);
    await x.key((await x.windows('Yazdır|Print'))[0]!, 'Escape');
    await x.waitFor('yazdırma penceresinin kapanması', async () => (await x.windows('Yazdır|Print')).length === 0);
  }, 180_000);
});
