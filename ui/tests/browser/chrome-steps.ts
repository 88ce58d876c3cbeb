import type { Page } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { buildUi, serveStatic, type SandboxAddresses, type StaticServer } from './harness';
import { serviceSignIn, signInAt, type Credentials } from './session-steps';

export const LAYOUT_IDS = ['demo4', 'demo10', 'demo1', 'demo3', 'demo6'] as const;
export type LayoutChoice = (typeof LAYOUT_IDS)[number];

/** Stores an appearance record before the UI starts. */
export async function presetAppearance(page: Page, record: { layout?: LayoutChoice; tourSeen?: boolean; theme?: 'light' | 'dark' }) {
  await page.addInitScript((preset) => {
    if (sessionStorage.getItem('chrome-preset')) return;
    sessionStorage.setItem('chrome-preset', '1');
    localStorage.setItem(
      'tarvona.appearance.v1',
      JSON.stringify({ v: 1, layout: preset.layout ?? 'demo4', container: 'auto', tourSeen: preset.tourSeen ?? true, options: {} }),
    );
    if (preset.theme) localStorage.setItem('tarvona.theme', preset.theme);
  }, record);
}

export async function openSignedIn(page: Page, appUrl: string, user: Credentials, path = '/dashboard') {
  await signInAt(page, appUrl, user);
  if (!page.url().endsWith(path)) await page.goto(`${appUrl}${path}`);
  await page.waitForSelector('[data-layout-root]');
}

export const bodyLayout = (page: Page) => page.evaluate(() => document.body.dataset.layout ?? null);

/** Puts a notification into the user's company through the sandbox's test aid. */
export async function createNotification(apiUrl: string, user: Credentials, title: string, content: string) {
  const { tokens, user: record } = await serviceSignIn(apiUrl, user);
  const response = await fetch(`${apiUrl}/sandbox/notifications/create`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ notifications_id: record.company_id, title, content }),
  });
  if (!response.ok) throw new Error(`notifications/create: ${response.status}`);
}

/** A web build of its own against the given sandbox, served for the test file; `url` is set once it runs. */
export function useOwnBuild(name: string, sandbox: SandboxAddresses | null) {
  const state = { url: '' };
  let server: StaticServer | null = null;
  beforeAll(async () => {
    if (!sandbox) return;
    const dir = await buildUi({
      name,
      settings: { API_URL: sandbox.apiUrl, OMR_API_URL: sandbox.omrApiUrl, OMR_SOCKET_URL: sandbox.socketUrl },
    });
    server = await serveStatic(dir);
    state.url = server.url;
  });
  afterAll(async () => {
    await server?.close();
  });
  return state;
}
