import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, afterEach, beforeAll } from 'vitest';
import { launchChromium } from './harness';

/**
 * One chromium per test file and a fresh context (fresh storage) per test. `page()` opens a page in the
 * current test's context; console errors are collected in `consoleErrors`.
 */
export function useBrowser({ args = () => [] }: { args?: () => readonly string[] } = {}) {
  let browser: Browser;
  let context: BrowserContext | null = null;
  const others: BrowserContext[] = [];
  const watch = (page: Page) =>
    page.on('console', (message) => {
      if (message.type() === 'error') state.consoleErrors.push(message.text());
    });
  const state = {
    consoleErrors: [] as string[],
    async page(options: Parameters<Browser['newContext']>[0] = {}): Promise<Page> {
      context ??= await browser.newContext(options);
      const page = await context.newPage();
      watch(page);
      return page;
    },
    /** A page in a second context of the current test (another person signed in beside the first). */
    async otherPage(options: Parameters<Browser['newContext']>[0] = {}): Promise<Page> {
      const other = await browser.newContext(options);
      others.push(other);
      const page = await other.newPage();
      watch(page);
      return page;
    },
  };
  beforeAll(async () => {
    browser = await launchChromium(args());
  });
  afterEach(async () => {
    await context?.close();
    context = null;
    await Promise.all(others.splice(0).map((other) => other.close()));
    state.consoleErrors = [];
  });
  afterAll(async () => {
    await browser?.close();
  });
  return state;
}
