import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

/** The UI inside the real desktop shell under Xvfb: `npx vitest run -c tests/desktop/vitest.config.ts`. */
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    include: ['tests/desktop/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 300_000,
    fileParallelism: false,
    // Software GL under Xvfb can still crash a web process now and then; a second attempt starts from scratch
    // (its own sandbox and home) and the first one's error and shell output are printed.
    retry: 1,
  },
});
