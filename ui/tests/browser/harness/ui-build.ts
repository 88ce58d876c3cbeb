import { execFile } from 'node:child_process';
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

/** Builds the UI the way ui/build.sh does, into a test folder; returns that folder. */
export async function buildUi({ name, target = 'web', profile = 'sandbox', settings = {} }: UiBuildOptions): Promise<string> {
  const outDir = `${testBuildDir}/${name}`;
  await promisify(execFile)(`${uiDir}node_modules/.bin/vite`, [
    'build', '--mode', profile, '--outDir', outDir, '--logLevel', 'warn',
    // Test builds go to their own folders, so they may run beside each other and beside ui/build.sh.
    '--bypass-lock',
  ], {
    cwd: uiDir,
    env: { ...process.env, ...settings, TARVONA_TARGET: target },
  });
  return outDir;
}
