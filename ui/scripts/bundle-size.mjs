// Prints the size of what the browser loads before the first screen (the sign-in page) renders: the blocking
// boot script and splash style, the entry chunk with its static imports and style sheets, the page's chunk,
// and on the desktop the adapter. Usage: node scripts/bundle-size.mjs [ui/dist ui/dist-desktop ...]
import { existsSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const FIRST_SCREEN = 'src/auth/pages/sign-in-page.tsx';
const DESKTOP_ADAPTER = 'src/platform/desktop/apply.ts';

function firstScreenFiles(dist, desktop) {
  const manifest = JSON.parse(readFileSync(join(dist, '.vite/manifest.json'), 'utf8'));
  const files = new Set(['boot.js', 'splash.css']);
  const visit = (key) => {
    const chunk = manifest[key];
    if (!chunk || files.has(chunk.file)) return;
    files.add(chunk.file);
    for (const css of chunk.css ?? []) files.add(css);
    for (const imported of chunk.imports ?? []) visit(imported);
  };
  visit('index.html');
  visit(FIRST_SCREEN);
  if (desktop) visit(DESKTOP_ADAPTER);
  return [...files];
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const dists = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['dist', 'dist-desktop'];
for (const dist of dists) {
  if (!existsSync(join(dist, '.vite/manifest.json'))) {
    console.error(`bundle-size: ${dist} has no build (run ui/build.sh)`);
    process.exitCode = 1;
    continue;
  }
  const desktop = basename(dist) === 'dist-desktop';
  let raw = 0;
  let brotli = 0;
  const rows = [];
  for (const file of firstScreenFiles(dist, desktop)) {
    const bytes = readFileSync(join(dist, file));
    const packed = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length;
    brotli += packed;
    rows.push(`  ${file.padEnd(40)} ${kb(bytes.length).padStart(10)} ${kb(packed).padStart(10)}`);
  }
  console.log(`bundle-size ${basename(dist)}: first screen (sign-in) JS+CSS, ${rows.length} files`);
  console.log(rows.join('\n'));
  console.log(`bundle-size ${basename(dist)}: raw ${kb(raw)}, brotli ${kb(brotli)} (aim: under 200 KB brotli)`);
}
