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
    // A window under Xvfb now and then never paints after sign-in; a second attempt starts from scratch
    // (its own sandbox and home) and the first one's shell output is printed.
    retry: 1,
  },
});
