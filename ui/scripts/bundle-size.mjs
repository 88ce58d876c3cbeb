// Prints the size of what the browser loads before the first screen (the sign-in page) renders: the blocking
// boot script and splash style, the entry chunk with its static imports and style sheets, the page's chunk,
// and on the desktop the adapter. Usage: node scripts/bundle-size.mjs [ui/dist ui/dist-desktop ...]
import { existsSync } from 'node:fs';
import { basename, join } from 'node:path';
import { fileSize, firstScreenFiles, kb } from './manifest-chunks.mjs';

const dists = process.argv.slice(2).length > 0 ? process.argv.slice(2) : ['dist', 'dist-desktop'];
for (const dist of dists) {
  if (!existsSync(join(dist, '.vite/manifest.json'))) {
    console.error(`bundle-size: ${dist} has no build (run ui/build.sh)`);
    process.exitCode = 1;
    continue;
  }
  let raw = 0;
  let brotli = 0;
  const rows = [];
  for (const file of firstScreenFiles(dist, basename(dist) === 'dist-desktop')) {
    const size = fileSize(dist, file);
    raw += size.raw;
    brotli += size.brotli;
    rows.push(`  ${file.padEnd(40)} ${kb(size.raw).padStart(10)} ${kb(size.brotli).padStart(10)}`);
  }
  console.log(`bundle-size ${basename(dist)}: first screen (sign-in) JS+CSS, ${rows.length} files`);
  console.log(rows.join('\n'));
  console.log(`bundle-size ${basename(dist)}: raw ${kb(raw)}, brotli ${kb(brotli)} (aim: under 200 KB brotli)`);
}
