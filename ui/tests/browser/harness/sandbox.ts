import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { repoDir } from './paths';

export const SANDBOX_BINARY = `${repoDir}build/sandbox/tarvona-sandbox`;

export interface SandboxAddresses {
  apiUrl: string;
  omrApiUrl: string;
  socketUrl: string;
}

export interface Sandbox extends SandboxAddresses {
  dataDir: string;
  /** The stand-in card reader (`--reader-port`), when asked for. */
  readerUrl?: string;
  stop(): Promise<void>;
}

/** True when the sandbox is built; a missing one fails the run loudly instead of skipping its tests. */
export const sandboxAvailable = () => {
  if (!existsSync(SANDBOX_BINARY)) throw new Error(`${SANDBOX_BINARY} is missing: build it first (bash sandbox/build.sh)`);
  return true;
};

const LISTENING = /^tarvona-sandbox listening api=(\S+) omr=(\S+) socket=(\S+)$/;
const READER = /^tarvona-sandbox reader=(\S+)$/;

/** Starts the sandbox (on an ephemeral port unless told one) with a scratch database; resolves once it is listening. */
export function startSandbox({ seed = 'demo', port = 0, reader = false }: { seed?: 'demo' | 'empty'; port?: number; reader?: boolean } = {}): Promise<Sandbox> {
  const dataDir = mkdtempSync(join(tmpdir(), 'tarvona-sandbox-'));
  const args = ['--data', dataDir, '--port', String(port), '--seed', seed, ...(reader ? ['--reader-port', '0'] : [])];
  const child: ChildProcess = spawn(SANDBOX_BINARY, args, {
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
    const timer = setTimeout(() => {
      void stop();
      reject(new Error('tarvona-sandbox 15 s içinde dinlemeye başlamadı'));
    }, 15_000);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`tarvona-sandbox başlamadan çıktı (kod ${code})`));
    });
    let listening: RegExpExecArray | null = null;
    createInterface({ input: child.stdout! }).on('line', (line) => {
      listening ??= LISTENING.exec(line.trim());
      const readerLine = READER.exec(line.trim());
      if (!listening || (reader && !readerLine)) return;
      clearTimeout(timer);
      resolve({ apiUrl: listening[1]!, omrApiUrl: listening[2]!, socketUrl: listening[3]!, dataDir, stop, ...(readerLine ? { readerUrl: readerLine[1]! } : {}) });
    });
  });
}
