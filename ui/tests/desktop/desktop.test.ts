import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startSandbox, type Sandbox } from '../browser/harness';
import { USERS } from '../browser/session-steps';
import { recordOpenedAddresses, SANDBOX_PORT, sandboxPortFree, typeSignIn } from './sandbox-shell';
import { buildDevKitShell } from './shell-build';
import { reportShellOnFailure, startShell, startXvfb, X11, type ShellRun, type VirtualDisplay } from './x11';

// Places of the developer kit's controls (see .dev-kit__* in app.css), in window coordinates.
const LAUNCHER = [88, 28] as const;
const SAVE = [184, 104] as const;
const DARK = [184, 168] as const;
const ADDRESS = [184, 232] as const;
const EXTERNAL = [184, 360] as const;
// Points inside the launcher and the save button but clear of their labels, with their fill colours.
const LAUNCHER_FILL = [[18, 14], '245,158,11'] as const;
const SAVE_FILL = [[34, 86], '66,72,116'] as const;
// A point of the page background away from every control and from the splash's column.
const BACKGROUND = [1200, 760] as const;

// The developer kit is for signed-in users: the launcher leads through the sign-in against the sandbox.
const free = await sandboxPortFree('desktop platform test');
let sandbox: Sandbox | undefined;
let display: VirtualDisplay;
let shell: ShellRun;
let x: X11;
let home: string;
let window: string;

beforeAll(async () => {
  if (!free) return;
  const binary = await buildDevKitShell();
  sandbox = await startSandbox({ port: SANDBOX_PORT });
  display = await startXvfb();
  x = new X11(display.display);
  home = mkdtempSync(join(tmpdir(), 'tarvona-ui-desktop-'));
  mkdirSync(join(home, 'Downloads'));
  recordOpenedAddresses(home);
  shell = startShell(binary, {
    ...process.env,
    DISPLAY: display.display,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_DATA_DIRS: '/usr/share',
    NO_AT_BRIDGE: '1',
    GDK_BACKEND: 'x11',
  });
  window = await x.waitFor('ana pencere', async () => (await x.windows('^Tarvona$'))[0], 30_000);
  const filled = ([[px, py], expected]: readonly [readonly [number, number], string]) => async () =>
    (await x.pixel(window, px, py, join(home, 'shot.png'))).join(',') === expected;
  await x.waitFor('geliştirici kiti bağlantısı', filled(LAUNCHER_FILL), 30_000);
  await x.click(window, ...LAUNCHER);
  await typeSignIn(x, window, USERS.admin.email, USERS.admin.password);
  await x.waitFor('geliştirici kiti sayfası', filled(SAVE_FILL), 30_000);
}, 300_000);

afterAll(async () => {
  await shell?.stop();
  await sandbox?.stop();
  await display?.stop();
  if (home) rmSync(home, { recursive: true, force: true });
});

describe.skipIf(!free)('in the desktop shell', () => {
  reportShellOnFailure(() => shell);
  it('writes the file a page saves through platform.saveFile, via the native save dialog', async () => {
    const target = join(home, 'Downloads', 'kaydedilen.csv');
    await x.click(window, ...SAVE);
    const dialog = await x.waitFor('kaydetme penceresi', async () => {
      const candidates = (await x.windows('.*')).filter((id) => id !== window);
      for (const id of candidates) {
        const name = await x.run('xdotool', 'getwindowname', id).catch(() => '');
        if (name && name !== 'Tarvona') return id;
      }
      return null;
    });
    await x.key(dialog, 'ctrl+a');
    await x.type(dialog, target);
    await x.key(dialog, 'Return');
    const written = await x.waitFor('kaydedilen dosya', async () => existsSync(target) && readFileSync(target, 'utf8'));
    expect(written).toBe('Ad;Soyad\nAyşe;Yılmaz\n');
  }, 60_000);

  it('hands a link to another site to the system browser and stays on the page', async () => {
    await x.click(window, ...EXTERNAL);
    const opened = await x.waitFor('açılan adres', async () => {
      const file = join(home, 'opened.txt');
      return existsSync(file) && readFileSync(file, 'utf8');
    });
    expect(opened).toBe('https://example.com/tarvona-gelistirici-kiti\n');
    expect((await x.pixel(window, 34, 86, join(home, 'after-link.png'))).join(',')).toBe('66,72,116');
  }, 60_000);

  it('paints the splash in the stored dark theme before any module has loaded', async () => {
    expect(await x.pixel(window, ...BACKGROUND, join(home, 'light.png'))).toEqual([255, 255, 255]);
    await x.click(window, ...DARK);
    await x.click(window, ...ADDRESS);
    await x.type(window, '/splash-only.html');
    await x.key(window, 'Return');
    // The fixture page has no module script: what shows is boot.js and splash.css alone.
    const dark = await x.waitFor('koyu açılış ekranı', async () => {
      const colour = await x.pixel(window, ...BACKGROUND, join(home, 'dark.png'));
      return colour.join(',') === '9,9,11' && colour;
    });
    expect(dark).toEqual([9, 9, 11]);
  }, 60_000);
});
