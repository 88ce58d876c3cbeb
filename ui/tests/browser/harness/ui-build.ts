import { execFile } from 'node:child_process';
import { readdir, rm } from 'node:fs/promises';
import { promisify } from 'node:util';
import { testBuildDir, uiDir } from './paths';

export interface UiBuildOptions {
  /** Folder name under build/ui/tests/. */
  name: string;
  target?: 'web' | 'desktop';
  profile?: 'sandbox' | 'release';
  /** Build settings that override the environment files (e.g. API_URL of a started sandbox). */
  settings?: Record<string, string>;
}

const alive = (pid: number) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return (error as NodeJS.ErrnoException).code === 'EPERM';
  }
};

/** Removes the folders that earlier, finished test runs built under `name`. */
async function removeStaleBuilds(name: string): Promise<void> {
  const entries = await readdir(testBuildDir).catch(() => [] as string[]);
  const stale = entries.filter((entry) => {
    const match = new RegExp(`^${name}-(\\d+)$`).exec(entry);
    return match !== null && !alive(Number(match[1]));
  });
  await Promise.all(stale.map((entry) => rm(`${testBuildDir}/${entry}`, { recursive: true, force: true })));
}

/**
 * Builds the UI the way ui/build.sh does, into a test folder of this process; returns that folder. Runs of
 * other processes on the same checkout (several engineers at once) never serve each other's half-built files.
 */
export async function buildUi({ name, target = 'web', profile = 'sandbox', settings = {} }: UiBuildOptions): Promise<string> {
  await removeStaleBuilds(name);
  const outDir = `${testBuildDir}/${name}-${process.pid}`;
  await promisify(execFile)(`${uiDir}node_modules/.bin/vite`, [
    'build', '--mode', profile, '--outDir', outDir, '--logLevel', 'warn',
    // Test builds go to their own folders, so they may run beside each other and beside ui/build.sh.
    '--bypass-lock',
  ], {
    cwd: uiDir,
    // A production build as shipped, whatever mode the test runner set (vitest sets NODE_ENV=test).
    env: { ...process.env, NODE_ENV: 'production', ...settings, TARVONA_TARGET: target },
  });
  return outDir;
}
