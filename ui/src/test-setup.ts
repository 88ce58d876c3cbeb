import '@testing-library/jest-dom/vitest';
import { afterEach } from 'vitest';

if (typeof document !== 'undefined') {
  // findBy/waitFor give up after this long: on two busy cores a loopback answer and a jsdom render can
  // take seconds, and a slow test is not a failing one.
  const { configure } = await import('@testing-library/react');
  configure({ asyncUtilTimeout: 10_000 });
}

// Component tests run in jsdom; unmount what they rendered between tests.
afterEach(async () => {
  if (typeof document === 'undefined') return;
  const { cleanup } = await import('@testing-library/react');
  cleanup();
});
