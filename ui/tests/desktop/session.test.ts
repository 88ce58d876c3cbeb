import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sandboxAvailable, SANDBOX_BINARY, testBuildDir } from '../browser/harness';
import { buildDevKitShell } from './shell-build';
import { startShell, startXvfb, X11, type ShellRun, type VirtualDisplay } from './x11';

// The desktop build of the sandbox profile talks to 127.0.0.1:8787 only (its content policy names that port).
const SANDBOX_PORT = 8787;
const BRAND = '66,72,116';

const portFree = (port: number) =>
  new Promise<boolean>((resolve) => {
    const probe = createServer()
      .once('error', () => resolve(false))
      .once('listening', () => probe.close(() => resolve(true)))
      .listen(port, '127.0.0.1');
  });

const free = sandboxAvailable() && (await portFree(SANDBOX_PORT));
if (sandboxAvailable() && !free) console.warn(`desktop session test skipped: 127.0.0.1:${SANDBOX_PORT} is in use`);

let sandbox: ChildProcess;
let sandboxDir: string;
let display: VirtualDisplay;
let x: X11;
let home: string;
let binary: string;
let shell: ShellRun | null = null;
const shots = `${testBuildDir}/desktop-session`;

function startSandbox(): Promise<void> {
  sandboxDir = mkdtempSync(join(tmpdir(), 'tarvona-desktop-sandbox-'));
  sandbox = spawn(SANDBOX_BINARY, ['--data', sandboxDir, '--port', String(SANDBOX_PORT), '--seed', 'demo'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    sandbox.once('exit', (code) => reject(new Error(`tarvona-sandbox çıktı (kod ${code})`)));
    createInterface({ input: sandbox.stdout! }).on('line', (line) => {
      if (line.startsWith('tarvona-sandbox listening')) resolve();
    });
  });
}

function launch(): ShellRun {
  return startShell(binary, {
    ...process.env,
    DISPLAY: display.display,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'),
    NO_AT_BRIDGE: '1',
    GDK_BACKEND: 'x11',
  });
}

/** The shell's main window once it is mapped at its full size. */
function mainWindow(): Promise<{ id: string; width: number; height: number }> {
  return x.waitFor(
    'ana pencere',
    async () => {
      for (const id of await x.windows('^Tarvona$')) {
        const geometry = await x.run('xdotool', 'getwindowgeometry', '--shell', id).catch(() => '');
        const width = Number(/^WIDTH=(\d+)$/m.exec(geometry)?.[1] ?? 0);
        const height = Number(/^HEIGHT=(\d+)$/m.exec(geometry)?.[1] ?? 0);
        if (width >= 1024) return { id, width, height };
      }
      return null;
    },
    30_000,
  );
}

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
  beforeAll(async () => {
    mkdirSync(shots, { recursive: true });
    await startSandbox();
    binary = await buildDevKitShell();
    display = await startXvfb();
    x = new X11(display.display);
    home = mkdtempSync(join(tmpdir(), 'tarvona-ui-desktop-session-'));
  }, 300_000);

  afterAll(async () => {
    await shell?.stop();
    await display?.stop();
    if (sandbox && sandbox.exitCode === null) {
      const exited = new Promise((done) => sandbox.once('exit', done));
      sandbox.kill('SIGTERM');
      await exited;
    }
    if (sandboxDir) rmSync(sandboxDir, { recursive: true, force: true });
    if (home) rmSync(home, { recursive: true, force: true });
  });

  it('signs in, reaches the dashboard, and is still signed in after the shell restarts', async () => {
    shell = launch();
    let window = await mainWindow();
    // The sign-in page's product side fills the window's right edge with the brand colour.
    await x.waitFor('giriş sayfası', async () => (await corner(window)) === BRAND, 30_000);
    await x.type(window.id, 'yonetici@demo.tarvona.test');
    await x.key(window.id, 'Tab');
    await x.type(window.id, 'Demo.Yonetici1');
    await x.key(window.id, 'Return');
    await x.waitFor('panel', async () => (await corner(window)) !== BRAND, 30_000);
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'signed-in.png'));

    // The web view writes its storage lazily; quit once the record is on disk, as a user would some time later.
    await x.waitFor('kalıcı oturum kaydı', async () => recordOnDisk(), 20_000);
    await shell.stop();
    shell = launch();
    window = await mainWindow();
    // Restoring shows the splash, then the panel; the sign-in page must not come back.
    const seen: string[] = [];
    const until = Date.now() + 10_000;
    while (Date.now() < until) seen.push(await corner(window));
    await x.run('cp', join(shots, `shot-${(shot - 1) % 4}.png`), join(shots, 'restarted.png'));
    expect(seen).not.toContain(BRAND);
  }, 180_000);
});
