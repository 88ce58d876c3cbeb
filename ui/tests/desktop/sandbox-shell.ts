import { spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, afterEach, beforeAll, beforeEach } from 'vitest';
import { SANDBOX_BINARY, sandboxAvailable, startSandbox, testBuildDir, type Sandbox } from '../browser/harness';
import { buildDevKitShell } from './shell-build';
import { reportShellOnFailure, startShell, startXvfb, X11, type ShellRun, type VirtualDisplay } from './x11';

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

/** Whether a desktop run against the sandbox can go ahead; fails (naming the test) when the port is taken. */
export async function sandboxPortFree(test: string): Promise<boolean> {
  sandboxAvailable();
  if (!(await portFree(SANDBOX_PORT))) {
    throw new Error(`${test}: 127.0.0.1:${SANDBOX_PORT} is in use (another sandbox or desktop run holds it; run one at a time)`);
  }
  return true;
}

/** A stand-in system browser: every address the shell opens outside is appended to <home>/opened.txt. */
export function recordOpenedAddresses(root: string) {
  const recorder = join(root, 'record-open.sh');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${root}/opened.txt"\n`, { mode: 0o755 });
  mkdirSync(join(root, 'data/applications'), { recursive: true });
  mkdirSync(join(root, 'config'), { recursive: true });
  const types = ['http', 'https', 'mailto', 'tel', 'sms'].map((scheme) => `x-scheme-handler/${scheme}`);
  writeFileSync(
    join(root, 'data/applications/tarvona-recorder.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${recorder} %u\nMimeType=${types.join(';')};\nNoDisplay=true\n`,
  );
  writeFileSync(
    join(root, 'config/mimeapps.list'),
    `[Default Applications]\n${types.map((type) => `${type}=tarvona-recorder.desktop`).join('\n')}\n`,
  );
}

/** The shell's environment on the given display, with its whole XDG state under home. */
const shellEnv = (display: string, home: string): NodeJS.ProcessEnv => ({
  ...process.env,
  DISPLAY: display,
  HOME: home,
  XDG_DATA_HOME: join(home, 'data'),
  XDG_CONFIG_HOME: join(home, 'config'),
  XDG_CACHE_HOME: join(home, 'cache'),
  NO_AT_BRIDGE: '1',
  GDK_BACKEND: 'x11',
});

export function launchShell(binary: string, display: string, home: string): ShellRun {
  return startShell(binary, shellEnv(display, home));
}

export interface NamespaceRun {
  /** The packets sent beyond loopback: once when ready, again after `stop`. */
  counts(): number[];
  stderr(): string;
  /** The sandbox's own log, in `<home>/sandbox/sandbox.log`. */
  readonly sandboxLog: string;
  stop(): Promise<void>;
}

/**
 * The demo sandbox (on 8787) and the shell in a network and mount namespace of their own whose only way out counts
 * what it sends; with reader names, the stand-in card reader answers on port 80 under those names.
 */
export function startInNamespace(shell: string, display: string, home: string, readers: readonly string[] = []): NamespaceRun {
  const data = join(home, 'sandbox');
  mkdirSync(data, { recursive: true });
  const script = fileURLToPath(new URL('./loopback-netns.sh', import.meta.url));
  const child = spawn('unshare', ['--map-root-user', '--net', '--mount', 'bash', script, SANDBOX_BINARY, data, shell, readers.join(' ')], {
    env: shellEnv(display, home),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => (stdout += chunk));
  child.stderr.on('data', (chunk) => (stderr += chunk));
  return {
    counts: () => [...stdout.matchAll(/^netns sent=(\d+)$/gm)].map((m) => Number(m[1])),
    stderr: () => stderr,
    sandboxLog: join(data, 'sandbox.log'),
    async stop() {
      if (child.exitCode !== null) return;
      const ended = new Promise((done) => child.once('exit', done));
      child.kill('SIGTERM');
      await ended;
    },
  };
}

export interface DesktopStage {
  /** The virtual display's tools. */
  readonly x: X11;
  /** The shell's home for the test: its whole XDG state lives under it. */
  readonly home: string;
  /** Where the file's screenshots go. */
  readonly shots: string;
  /** Starts the shell (the stage stops the last one it started after the test). */
  launch(): ShellRun;
}

/**
 * For the test file that calls it inside its describe: the developer-kit shell and an Xvfb for the file, and for
 * each test (each attempt of it) a fresh demo sandbox and a home of its own, so that a retry starts clean. A failed
 * attempt prints the shell's output.
 */
export function desktopStage(name: string): DesktopStage {
  const shots = `${testBuildDir}/desktop-${name}`;
  let display: VirtualDisplay | undefined;
  let x: X11;
  let binary = '';
  let sandbox: Sandbox | undefined;
  let home = '';
  let shell: ShellRun | null = null;
  reportShellOnFailure(() => shell);

  beforeAll(async () => {
    mkdirSync(shots, { recursive: true });
    binary = await buildDevKitShell();
    display = await startXvfb();
    x = new X11(display.display);
  }, 300_000);
  afterAll(async () => {
    await display?.stop();
  });

  beforeEach(async () => {
    shell = null;
    sandbox = await startSandbox({ port: SANDBOX_PORT });
    home = mkdtempSync(join(tmpdir(), `tarvona-ui-desktop-${name}-`));
  });
  afterEach(async (context) => {
    // A failed attempt's screenshots are kept beside the ones a retry writes.
    if (context.task.result?.state === 'fail') cpSync(shots, `${shots}-failed`, { recursive: true });
    await shell?.stop();
    await sandbox?.stop();
    rmSync(home, { recursive: true, force: true });
  });

  return {
    get x() {
      return x;
    },
    get home() {
      return home;
    },
    shots,
    launch: () => (shell = launchShell(binary, display!.display, home)),
  };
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
