import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { BRAND, pause, openShell } from './panel-steps';
import { desktopStage, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: inside "Sorgula" clear of its label, the student select, "Excel'e Aktar" and,
// once a student's results show, "Ödeme Dökümü Yazdır".
const AT = {
  askFill: [645, 157],
  ask: [678, 167],
  student: [480, 163],
  export: [1165, 338],
  print: [1130, 239],
} as const;

const free = await sandboxPortFree('desktop payment follow-up test');

describe.skipIf(!free)('the debt inquiry page in the desktop shell', () => {
  const stage = desktopStage('payment-follow-up');
  it('prints the debt print-out and saves the overdue export through the native dialogs', async () => {
    const { x } = stage;
    const { id, steps } = await openShell(stage);
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
    await steps.openBySearch('Ödeme Hareketleri', 'ödeme hareketleri', async () => (await steps.colour(AT.askFill)) === BRAND);
    await pause(1_000);

    // "Excel'e Aktar": every overdue row through the native save dialog.
    const target = join(stage.home, 'geciken.xlsx');
    await steps.click(AT.export, 1_000);
    const written = await steps.saveAs(target);
    expect(written.subarray(0, 2).toString('latin1')).toBe('PK');

    // A student's print-out: chosen by typing in the select, asked, then "Ödeme Dökümü Yazdır".
    await steps.click(AT.student, 800);
    await steps.type('Burak');
    await pause(800);
    await x.key(id, 'Return');
    await pause(800);
    await steps.click(AT.ask, 2_500);
    await steps.shot('01-results');
    expect(await x.windows('Yazdır|Print')).toEqual([]);
    await x.waitFor('yazdırma penceresi', async () => {
      const dialogs = await x.windows('Yazdır|Print');
      if (dialogs.length > 0) return dialogs;
      await steps.click(AT.print, 1_500);
      return null;
    }, 30_000);
    await pause(1_500);
    await x.run('import', '-window', 'root', `${stage.shots}/02-print-dialog.png`);
    await x.key((await x.windows('Yazdır|Print'))[0]!, 'Escape');
    await x.waitFor('yazdırma penceresinin kapanması', async () => (await x.windows('Yazdır|Print')).length === 0);
  }, 180_000);
});
