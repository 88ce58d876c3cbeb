import { defineConfig } from 'vitest/config';
import { aliases } from './vite.config.ts';
import { testWorkers } from './tests/test-workers.ts';

export default defineConfig({
  resolve: { alias: aliases },
  define: {
    __TARVONA_ENV__: JSON.stringify({
      API_URL: 'http://127.0.0.1:8787/v1',
      OMR_API_URL: 'http://127.0.0.1:8787/omr/v1',
      OMR_SOCKET_URL: 'http://127.0.0.1:8787',
    }),
    __TARVONA_ENV_FILES__: JSON.stringify(['ui/env/.env']),
  },
  test: {
    include: ['src/**/*.test.{ts,tsx}'],
    environment: 'node',
    setupFiles: ['./src/test-setup.ts'],
    // jsdom renders slowly when the whole suite shares two busy cores; a slow test is not a failing one.
    testTimeout: 30_000,
    maxWorkers: testWorkers(),
  },
});
