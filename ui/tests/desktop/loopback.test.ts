import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sandboxAvailable, testBuildDir } from '../browser/harness';
import { USERS } from '../browser/session-steps';
import { mainWindow, startInNamespace, typeSignIn } from './sandbox-shell';
import { buildDevKitShell } from './shell-build';
import { startXvfb, X11, type VirtualDisplay } from './x11';

const BRAND = '66,72,116';
const PAGE = '250,250,250';
const AT = { corner: [1268, 12], backdrop: [1200, 700], skipTour: [60, 716], tourNext: [278, 708] } as const;
const pause = (ms: number) => new Promise((done) => setTimeout(done, ms));

describe('the demo in a network namespace', () => {
  let display: VirtualDisplay | undefined;
  let shell = '';
  const home = mkdtempSync(join(tmpdir(), 'tarvona-ui-desktop-loopback-'));
  const shots = `${testBuildDir}/desktop-loopback`;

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

  it('starts, signs in and opens a help video without a lookup or connection beyond loopback', async () => {
    const x = new X11(display!.display);
    const run = startInNamespace(shell, display!.display, home);
    try {
      await x.waitFor('ağ ad alanı', async () => run.counts().length === 1, 20_000);
      const { id } = await mainWindow(x);
      const colour = async (at: readonly [number, number]) => (await x.pixel(id, at[0], at[1], join(shots, 'probe.png'))).join(',');

      await x.waitFor('giriş sayfası', async () => (await colour(AT.corner)) === BRAND, 30_000);
      await typeSignIn(x, id, USERS.admin.email, USERS.admin.password);
      await x.waitFor('panel', async () => (await colour(AT.corner)) !== BRAND, 30_000);
      await x.waitFor('tanıtım turu', async () => (await colour(AT.tourNext)) === BRAND, 20_000);
      await x.click(id, AT.skipTour[0], AT.skipTour[1]);
      await x.waitFor('turun kapanması', async () => (await colour(AT.backdrop)) === PAGE);
      await x.waitFor('arama paleti', async () => {
        await x.key(id, 'ctrl+k');
        await pause(700);
        return (await colour(AT.backdrop)) !== PAGE;
      });
      // The search lists help videos too; Enter opens the first hit's player.
      await x.type(id, 'Kasa ve banka');
      await pause(1_500);
      await x.key(id, 'Return');
      await pause(5_000);
      await x.run('import', '-window', id, join(shots, 'help-video.png'));
    } finally {
      await run.stop();
    }
    const [before, after] = run.counts();
    expect(before).toBe(0);
    expect(after, run.stderr()).toBe(0);
    expect(run.stderr()).not.toMatch(/Could not resolve host/);
  }, 240_000);
});
