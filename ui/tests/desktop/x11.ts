import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { promisify } from 'node:util';
import { afterEach } from 'vitest';

const run = promisify(execFile);

export interface VirtualDisplay {
  display: string;
  stop(): Promise<void>;
}

async function stopProcess(child: ChildProcess, group = false): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null || child.pid === undefined) return;
  const exited = new Promise((done) => child.once('exit', done));
  try {
    process.kill(group ? -child.pid : child.pid, 'SIGTERM');
  } catch {
    return;
  }
  const timer = setTimeout(() => {
    try {
      process.kill(group ? -child.pid! : child.pid!, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }, 3_000);
  await exited;
  clearTimeout(timer);
}

/**
 * An Xvfb on a free display number; the caller stops it. Xvfb picks the number itself and names it on a pipe once
 * it accepts clients, so a server starting beside it (another test run) can never be taken for this one.
 */
export async function startXvfb(): Promise<VirtualDisplay> {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise<string | null>((resolve) => {
    let said = '';
    const timer = setTimeout(() => resolve(null), 20_000);
    child.stdio[3]?.on('data', (chunk: Buffer) => {
      said += chunk.toString();
      if (!said.includes('\n')) return;
      clearTimeout(timer);
      resolve(said.trim());
    });
    child.once('exit', () => {
      clearTimeout(timer);
      resolve(null);
    });
  });
  if (number && /^\d+$/.test(number)) return { display: `:${number}`, stop: () => stopProcess(child) };
  await stopProcess(child);
  throw new Error('Xvfb başlatılamadı');
}

export interface ShellRun {
  pid: number;
  stderr(): string;
  stop(): Promise<void>;
}

/** Starts the shell under its own session bus, in its own process group (the web processes go with it). */
export function startShell(binary: string, env: NodeJS.ProcessEnv): ShellRun {
  // The shell itself paints on the CPU under Xvfb's software GL, as it does for users on such machines.
  const child = spawn('dbus-run-session', ['--', binary], { env, detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr!.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  return { pid: child.pid!, stderr: () => stderr, stop: () => stopProcess(child, true) };
}

/**
 * Prints what failed and the shell's own output after a failed test (a web process that ended says so there);
 * the message matters when a retry passes, since the run then reports no error.
 */
export function reportShellOnFailure(current: () => ShellRun | null | undefined): void {
  afterEach((context) => {
    const result = context.task.result;
    if (result?.state !== 'fail') return;
    const errors = (result.errors ?? []).map((error) => error.message).join('\n');
    console.error(`hata: ${errors}\nkabuk çıktısı:\n${current()?.stderr() ?? '(kabuk yok)'}`);
  });
}

export class X11 {
  constructor(readonly display: string) {}

  async run(command: string, ...args: string[]): Promise<string> {
    // A tool that waits on a window which went away must fail the step, not stall the run.
    const { stdout } = await run(command, args, { env: { ...process.env, DISPLAY: this.display }, timeout: 15_000 });
    return stdout.trim();
  }

  /** Visible top-level windows whose title matches the pattern (an extended regular expression). */
  async windows(name: string): Promise<string[]> {
    try {
      return (await this.run('xdotool', 'search', '--onlyvisible', '--name', name)).split('\n').filter(Boolean);
    } catch {
      return [];
    }
  }

  async waitFor<T>(what: string, probe: () => Promise<T | null | undefined | false>, timeoutMs = 20_000): Promise<T> {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`zaman aşımı: ${what}`);
      await new Promise((done) => setTimeout(done, 200));
    }
  }

  click(window: string, x: number, y: number): Promise<string> {
    return this.run('xdotool', 'mousemove', '--window', window, String(x), String(y), 'click', '1');
  }

  async type(window: string, text: string): Promise<void> {
    await this.run('xdotool', 'windowfocus', '--sync', window);
    await this.run('xdotool', 'type', '--delay', '30', text);
  }

  async key(window: string, ...keys: string[]): Promise<void> {
    await this.run('xdotool', 'windowfocus', '--sync', window);
    await this.run('xdotool', 'key', ...keys);
  }

  /** The colour of one pixel of a window, as [r, g, b]. */
  async pixel(window: string, x: number, y: number, shot: string): Promise<[number, number, number]> {
    await this.run('import', '-window', window, shot);
    const text = await this.run(
      'convert-im6.q16',
      shot,
      '-format',
      `%[fx:int(255*p{${x},${y}}.r+0.5)],%[fx:int(255*p{${x},${y}}.g+0.5)],%[fx:int(255*p{${x},${y}}.b+0.5)]`,
      'info:',
    );
    const [r, g, b] = text.split(',').map(Number);
    return [r!, g!, b!];
  }
}
