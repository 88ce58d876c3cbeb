import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { USERS } from '../browser/session-steps';
import { BRAND, pause, openShell } from './panel-steps';
import { desktopStage, sandboxPortFree } from './sandbox-shell';

// Places in the 1280×800 window: the palette's eighth hit (the bulk student page for "renci i") and its first;
// inside the header's main button clear of its label; "Şablon İndir"; the exam registrations' "Excel İndir".
const AT = {
  eighthHit: [492, 505],
  firstHit: [520, 214],
  headerButtonFill: [1245, 48],
  template: [1048, 57],
  excel: [1107, 171],
} as const;

const free = await sandboxPortFree('desktop exam applications test');

describe.skipIf(!free)('the bulk import template and an exam export in the desktop shell', () => {
  const stage = desktopStage('exam-applications');
  it('saves the import template and the exam registrations through the native save dialog', async () => {
    const { steps } = await openShell(stage);
    const saveThroughDialog = async (target: string) => {
      const written = await steps.saveAs(target);
      // An XLSX file is a ZIP archive.
      expect(written.subarray(0, 2).toString('latin1')).toBe('PK');
    };
    // The palette is typed in ASCII (xdotool drops ö and ı), so each page is picked by the place of its hit.
    const openAt = async (query: string, hit: readonly [number, number], what: string) => {
      await steps.openBySearch(query, what, async () => {
        await pause(1_000);
        if ((await steps.colour(AT.headerButtonFill)) === BRAND) return true;
        await steps.click(hit, 2_000);
        return (await steps.colour(AT.headerButtonFill)) === BRAND;
      });
      await pause(1_000);
    };
    await steps.signInPastTour(USERS.admin.email, USERS.admin.password);

    await openAt('renci i', AT.eighthHit, 'toplu öğrenci işlemleri');
    await steps.shot('00-bulk');
    await steps.click(AT.template, 1_000);
    await saveThroughDialog(join(stage.home, 'sablon.xlsx'));

    await openAt('nav kay', AT.firstHit, 'sınav kayıtları');
    await steps.shot('01-records');
    await steps.click(AT.excel, 1_000);
    await saveThroughDialog(join(stage.home, 'sinav-kayitlari.xlsx'));
  }, 180_000);
});
