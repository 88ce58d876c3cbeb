import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { testBuildDir } from '../browser/harness';
import { launchShell, mainWindow, sandboxPortFree, startDesktopSandbox, typeSignIn, type DesktopSandbox } from './sandbox-shell';
import { buildDevKitShell } from './shell-build';
import { reportShellOnFailure, startXvfb, X11, type ShellRun, type VirtualDisplay } from './x11';

const BRAND = '66,72,116';

const free = await sandboxPortFree('desktop session test');

let sandbox: DesktopSandbox;
let display: VirtualDisplay;
let x: X11;
let home: string;
let binary: string;
let shell: ShellRun | null = null;
const shots = `${testBuildDir}/desktop-session`;

const launch = () => launchShell(binary, display.display, home);

const SESSION_KEY = ['utf8', 'utf16le'].map((encoding) => Buffer.from('tarvona.session.v1', encoding as BufferEncoding));

/** Whether the web view's local storage files (SQLite and its journal) hold the session record's key. */
function recordOnDisk(): boolean {
  const folder = join(home, 'data', 'tarvona', 'localstorage');
  if (!existsSync(folder)) return false;
  return readdirSync(folder).some((name) => {
    const bytes = readFileSync(join(folder, name));
    return SESSION_KEY.some((key) => bytes.includes(key));
  });
}

let shot = 0;
const corner = async (window: { id: string; width: number }) =>
  (await x.pixel(window.id, window.width - 12, 12, join(shots, `shot-${shot++ % 4}.png`))).join(',');

describe.skipIf(!free)('the session in the desktop shell', () => {
  reportShellOnFailure(() => shell);
  beforeAll(async () => {
    mkdirSync(shots, { recursive: true });
    sandbox = await startDesktopSandbox();
    binary = await buildDevKitShell();
    display = await startXvfb();
    x = new X11(display.display);
    home = mkdtempSync(join(tmpdir(), 'tarvona-ui-desktop-session-'));
  }, 300_000);

  afterAll(async () => {
    await shell?.stop();
    await display?.stop();
    await sandbox?.stop();
    if (home) rmSync(home, { recursive: true, force: true });
  });

  it('signs in, reaches the dashboard, and is still signed in after the shell restarts', async () => {
    shell = launch();
    let window = await mainWindow(x);
    // The sign-in page's product side fills the window's right edge with the brand colour.
    await x.waitFor('giriş sayfası', async () => (await corner(window)) === BRAND, 30_000);
    await typeSignIn(x, window.id, 'yonetici@demo.tarvona.test', 'Demo.Yonetici1');
    await x.waitFor('panel', async () => (await corner(window)) !== BRAND, 30_000);
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'signed-in.png'));

    // The web view writes its storage lazily; quit once the record is on disk, as a user would some time later.
    await x.waitFor('kalıcı oturum kaydı', async () => recordOnDisk(), 20_000);
    await shell.stop();
    shell = launch();
    window = await mainWindow(x);
    // Restoring shows the splash, then the panel; the sign-in page must not come back.
    const seen: string[] = [];
    const until = Date.now() + 10_000;
    while (Date.now() < until) seen.push(await corner(window));
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'restarted.png'));
    expect(seen).not.toContain(BRAND);
  }, 180_000);
});
