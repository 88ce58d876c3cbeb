import { execFile } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { promisify } from 'node:util';
import { buildUi, repoDir, testBuildDir } from '../browser/harness';

const run = promisify(execFile);

/**
 * The desktop UI with the developer kit (its buttons drive the platform from a script), plus one fixture page:
 * the entry document without the UI's modules, so the splash stays exactly as boot.js and splash.css paint it.
 */
async function buildDevKitUi(): Promise<string> {
  const dist = await buildUi({ name: 'desktop-devkit', target: 'desktop', settings: { FEATURE_DEV_KIT: 'true' } });
  const index = await readFile(`${dist}/index.html`, 'utf8');
  const splashOnly = index
    .replace(/\s*<script type="module"[^>]*><\/script>/g, '')
    .replace(/\s*<link rel="(?:stylesheet|modulepreload)" crossorigin href="\/assets\/[^"]+">/g, '');
  await writeFile(`${dist}/splash-only.html`, splashOnly);
  return dist;
}

/** Builds the shell around that UI in its own CMake folder (incremental after the first time). */
export async function buildDevKitShell(): Promise<string> {
  const dist = await buildDevKitUi();
  const dir = `${testBuildDir}/shell-devkit`;
  await run('cmake', ['-S', `${repoDir}shell`, '-B', dir, `-DTARVONA_UI_DIST=${dist}`, '-DTARVONA_PROFILE=sandbox'], {
    maxBuffer: 16 << 20,
  });
  await run('cmake', ['--build', dir, '--target', 'tarvona', '-j', String(Math.max(2, (await import('node:os')).cpus().length))], {
    maxBuffer: 64 << 20,
  });
  return `${dir}/tarvona`;
}
