import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sandboxAvailable, testBuildDir } from '../browser/harness';
import { USERS } from '../browser/session-steps';
import { BRAND, pause, windowSteps } from './panel-steps';
import { mainWindow, recordOpenedAddresses, startInNamespace } from './sandbox-shell';
import { buildDevKitShell } from './shell-build';
import { startXvfb, X11, type VirtualDisplay } from './x11';

// The demo's two readers, named as the school's network names them; the canteen one is off the network.
const READERS = ['tarvona-giris.local', 'tarvona-yemekhane.local'];
// Places in the 1280×800 window: the list's "Tanımlı Kartlar" button (inside, clear of its label) and the
// entrance reader's "Detaylar"; on its detail page the two report dates, a blank spot of the header, "Excel
// Raporu", "Ayarlar" with its "Kart Tanımla" and "Yeniden Başlat", the restart question's button; in the "Kart
// Tanımla" dialog the person picker, "Tanımla" and the question's "Tanımla".
const AT = {
  cardsFill: [1126, 57],
  entranceDetail: [1200, 214],
  start: [677, 189],
  end: [903, 189],
  blank: [700, 57],
  report: [1080, 57],
  settings: [1200, 57],
  identify: [1132, 119],
  restart: [1140, 174],
  restartConfirm: [765, 448],
  person: [640, 352],
  submit: [829, 547],
  confirm: [789, 455],
} as const;

describe('card readers in the desktop shell, on a private network naming them', () => {
  let display: VirtualDisplay | undefined;
  let shell = '';
  const home = mkdtempSync(join(tmpdir(), 'tarvona-ui-desktop-readers-'));
  const shots = `${testBuildDir}/desktop-card-readers`;
  beforeAll(async () => {
    sandboxAvailable();
    mkdirSync(shots, { recursive: true });
    shell = await buildDevKitShell();
    display = await startXvfb();
  }, 300_000);
  afterAll(async () => {
    await display?.stop();
    rmSync(home, { recursive: true, force: true });
  });

  it('saves the month report through the save dialog, restarts the reader over plain HTTP and hands its page to the opener, by its .local name', async () => {
    const x = new X11(display!.display);
    recordOpenedAddresses(home);
    const run = startInNamespace(shell, display!.display, home, READERS);
    try {
      await x.waitFor('ağ ad alanı', async () => run.counts().length === 1, 20_000);
      const { id } = await mainWindow(x);
      const steps = windowSteps(x, id, shots);
      await steps.signInPastTour(USERS.admin.email, USERS.admin.password);
      await steps.openBySearch('Cihazlar', 'cihaz listesi', async () => (await steps.colour(AT.cardsFill)) === BRAND);
      await steps.shot('00-devices');
      await steps.click(AT.entranceDetail, 3_000);

      await steps.click(AT.start, 500);
      await steps.type('01.12.2026');
      await steps.click(AT.end, 500);
      await steps.type('31.12.2026');
      await steps.click(AT.blank, 500);
      await steps.shot('01-detail');
      await steps.click(AT.report, 1_500);
      const report = await steps.saveAs(join(home, 'cihaz-raporu.xlsx'), '02-save');
      expect(report.subarray(0, 2).toString('latin1')).toBe('PK'); // an XLSX file is a ZIP archive

      // A maintenance command from the asset origin reaches the reader over plain HTTP by its .local name.
      await steps.click(AT.settings, 1_500);
      await steps.click(AT.restart, 2_000);
      await steps.shot('03-restart');
      await steps.click(AT.restartConfirm, 500);
      const POSTED = 'reader tarvona-giris.local POST /rfid/device/restart origin=tarvona://localhost';
      const log = await x.waitFor('okuyucuya ulaşan komut', async () => {
        const text = readFileSync(run.sandboxLog, 'utf8');
        return text.includes(POSTED) && text;
      });
      // The panel's own headers make the browser ask first; the reader then gets the command itself.
      expect(log).toContain('reader tarvona-giris.local OPTIONS /rfid/device/restart origin=tarvona://localhost');
      await pause(4_000); // the reader is down for three seconds after a restart

      // "Kart Tanımla" for a student picked by typing (the first match of "Ali" is Ali Yıldız, id 1).
      await steps.click(AT.settings, 1_500);
      await steps.click(AT.identify, 2_000);
      await steps.click(AT.person, 1_000);
      await steps.type('Ali');
      await pause(800);
      await x.key(id, 'Return');
      await pause(800);
      await steps.shot('04-identify');
      await steps.click(AT.submit, 2_000);
      const opened = join(home, 'opened.txt');
      await x.waitFor('okuyucu sayfası', async () => {
        if (existsSync(opened)) return true;
        await steps.click(AT.confirm, 1_500);
        return false;
      }, 30_000);
      expect(readFileSync(opened, 'utf8')).toBe('http://tarvona-giris.local/?id=1&employee_id=undefined&name_lastname=Ali%20Y%C4%B1ld%C4%B1z\n');
    } finally {
      await run.stop();
    }
    const [before, after] = run.counts();
    expect(before).toBe(0);
    expect(after, run.stderr()).toBe(0);
  }, 240_000);
});
