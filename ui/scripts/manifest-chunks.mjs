// What the browser loads for a module of a build: its chunk, the chunks it imports statically, their styles.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const FIRST_SCREEN = 'src/auth/pages/sign-in-page.tsx';
const DESKTOP_ADAPTER = 'src/platform/desktop/apply.ts';

export const readManifest = (dist) => JSON.parse(readFileSync(join(dist, '.vite/manifest.json'), 'utf8'));

/** The files of the given manifest keys and everything they import statically, added to `files`. */
export function collectChunks(manifest, keys, files = new Set()) {
  const visit = (key) => {
    const chunk = manifest[key];
    if (!chunk || files.has(chunk.file)) return;
    files.add(chunk.file);
    for (const css of chunk.css ?? []) files.add(css);
    for (const imported of chunk.imports ?? []) visit(imported);
  };
  keys.forEach(visit);
  return files;
}

/** Before the sign-in page renders: the boot script and splash style, the entry, the page, the desktop adapter. */
export function firstScreenFiles(dist, desktop) {
  const keys = ['index.html', FIRST_SCREEN, ...(desktop ? [DESKTOP_ADAPTER] : [])];
  return [...collectChunks(readManifest(dist), keys, new Set(['boot.js', 'splash.css']))];
}

/** Raw and Brotli (quality 11) bytes of one built file. */
export function fileSize(dist, file) {
  const bytes = readFileSync(join(dist, file));
  return { raw: bytes.length, brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length };
}

export const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
