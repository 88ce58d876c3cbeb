// Prints what each chosen library adds when a screen first uses it: the chunks its developer-kit use loads
// beyond the first screen, raw and Brotli. Usage: node scripts/library-cost.mjs [ui/dist]
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { collectChunks, fileSize, firstScreenFiles, kb, readManifest } from './manifest-chunks.mjs';

const DEMO = 'src/shell/dev-kit/library-demo';
const LIBRARIES = [
  ['charts (recharts, lazily loaded)', `${DEMO}/chart-demo.tsx`],
  ['drag and drop (@dnd-kit/core)', `${DEMO}/dnd-demo.tsx`],
  ['PDF writer (pdfmake with its Roboto fonts, lazily loaded)', `${DEMO}/pdf-demo.ts`],
];

const dist = process.argv[2] ?? 'dist';
if (!existsSync(join(dist, '.vite/manifest.json'))) {
  console.error(`library-cost: ${dist} has no build (run ui/build.sh)`);
  process.exit(1);
}
const manifest = readManifest(dist);
const loaded = new Set(firstScreenFiles(dist, false));
for (const [name, entry] of LIBRARIES) {
  if (!manifest[entry]) {
    console.error(`library-cost: ${entry} is not a chunk of ${dist}`);
    process.exitCode = 1;
    continue;
  }
  const files = [...collectChunks(manifest, [entry])].filter((file) => !loaded.has(file));
  const total = files.map((file) => fileSize(dist, file)).reduce((sum, size) => ({ raw: sum.raw + size.raw, brotli: sum.brotli + size.brotli }), { raw: 0, brotli: 0 });
  console.log(`library-cost ${name}: raw ${kb(total.raw)}, brotli ${kb(total.brotli)} (${files.length} files)`);
}
