import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { SANDBOX_BINARY, sandboxAvailable } from '../browser/harness';
import { startShell, type ShellRun, type X11 } from './x11';

// The desktop build of the sandbox profile talks to 127.0.0.1:8787 only (its content policy names that port).
export const SANDBOX_PORT = 8787;
export const SANDBOX_ORIGIN = `http://127.0.0.1:${SANDBOX_PORT}`;

const portFree = (port: number) =>
  new Promise<boolean>((resolve) => {
    const probe = createServer()
      .once('error', () => resolve(false))
      .once('listening', () => probe.close(() => resolve(true)))
      .listen(port, '127.0.0.1');
  });

/** Whether a desktop run against the sandbox can go ahead; warns (naming the test) when the port is taken. */
export async function sandboxPortFree(test: string): Promise<boolean> {
  if (!sandboxAvailable()) return false;
  const free = await portFree(SANDBOX_PORT);
  if (!free) console.warn(`${test} skipped: 127.0.0.1:${SANDBOX_PORT} is in use`);
  return free;
}

export interface DesktopSandbox {
  stop(): Promise<void>;
}

/** The demo sandbox on the fixed port, in a data folder of its own. */
export function startDesktopSandbox(): Promise<DesktopSandbox> {
  const dataDir = mkdtempSync(join(tmpdir(), 'tarvona-desktop-sandbox-'));
  const child: ChildProcess = spawn(SANDBOX_BINARY, ['--data', dataDir, '--port', String(SANDBOX_PORT), '--seed', 'demo'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((done) => child.once('exit', done));
      child.kill('SIGTERM');
      await exited;
    }
    rmSync(dataDir, { recursive: true, force: true });
  };
  return new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`tarvona-sandbox çıktı (kod ${code})`)));
    createInterface({ input: child.stdout! }).on('line', (line) => {
      if (line.startsWith('tarvona-sandbox listening')) resolve({ stop });
    });
  });
}

/** The shell on the given display, with its whole XDG state under home. */
export function launchShell(binary: string, display: string, home: string): ShellRun {
  return startShell(binary, {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_CACHE_HOME: join(home, 'cache'),
    NO_AT_BRIDGE: '1',
    GDK_BACKEND: 'x11',
  });
}

export interface MainWindow {
  id: string;
  width: number;
  height: number;
}

/** The shell's main window once it is mapped at its full size. */
export function mainWindow(x: X11): Promise<MainWindow> {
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

/** Types the credentials into the sign-in form, which has the focus when the page opens. */
export async function typeSignIn(x: X11, window: string, email: string, password: string): Promise<void> {
  await x.type(window, email);
  await x.key(window, 'Tab');
  await x.type(window, password);
  await x.key(window, 'Return');
}
