import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { BRAND, pause, openShell } from './panel-steps';
import { desktopStage, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: inside the "Filtrele" button clear of its label, "Excel", the first row's actions
// and the first entry of their menu.
const AT = {
  filterFill: [1245, 240],
  excel: [1034, 249],
  firstRowActions: [1165, 333],
  receipt: [1092, 369],
} as const;

const free = await sandboxPortFree('desktop payments test');

describe.skipIf(!free)('the payments list in the desktop shell', () => {
  const stage = desktopStage('payments');
  it('prints a receipt through the system print dialog and saves the list through the native save dialog', async () => {
    const { x } = stage;
    const { steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('Ödemeler', 'ödemeler', async () => (await steps.colour(AT.filterFill)) === BRAND);
    await pause(1_000);
    await steps.shot('00-list');

    // The receipt of the newest payment: its row's menu, then "Dekont Yazdır".
    expect(await x.windows('Yazdır|Print')).toEqual([]);
    await x.waitFor('yazdırma penceresi', async () => {
      const dialogs = await x.windows('Yazdır|Print');
      if (dialogs.length > 0) return dialogs;
      await steps.click(AT.firstRowActions, 800);
      await steps.click(AT.receipt, 1_500);
      return null;
    }, 30_000);
    await pause(1_500);
    await x.run('import', '-window', 'root', `${stage.shots}/01-print-dialog.png`);
    await x.key((await x.windows('Yazdır|Print'))[0]!, 'Escape');
    await x.waitFor('yazdırma penceresinin kapanması', async () => (await x.windows('Yazdır|Print')).length === 0);

    // "Excel": the page on screen through the native save dialog.
    const target = join(stage.home, 'odemeler.xlsx');
    await steps.click(AT.excel, 1_000);
    const written = await steps.saveAs(target);
    // An XLSX file is a ZIP archive.
    expect(written.subarray(0, 2).toString('latin1')).toBe('PK');
  }, 180_000);
});
