import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';

/** Documented test credentials of the sandbox's demo seed. */
export const USERS = {
  admin: { email: 'yonetici@demo.tarvona.test', password: 'Demo.Yonetici1' },
  accountant: { email: 'muhasebe@demo.tarvona.test', password: 'Demo.Muhasebe1' },
  teacher: { email: 'ogretmen@demo.tarvona.test', password: 'Demo.Ogretmen1' },
  twoFactor: { email: 'mudur@demo.tarvona.test', password: 'Demo.Mudur1' },
  timetableViewer: { email: 'program@demo.tarvona.test', password: 'Demo.Program1' },
} as const;

export type Credentials = { email: string; password: string };

/** Fills the sign-in form of the current page and submits it. */
export async function submitSignIn(page: Page, { email, password }: Credentials): Promise<void> {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Şifre', { exact: true }).fill(password);
  await page.getByRole('button', { name: 'İleri' }).click();
}

export async function signInAt(page: Page, appUrl: string, credentials: Credentials): Promise<void> {
  await page.goto(`${appUrl}/auth/login`);
  await submitSignIn(page, credentials);
  await page.waitForURL((url) => !url.pathname.startsWith('/auth/'));
}

/** The newest code the sandbox sent to an address (e-mail or phone) for a purpose. */
export function newestCode(dataDir: string, to: string, purpose: string): string | null {
  let text: string;
  try {
    text = readFileSync(join(dataDir, 'outbox.jsonl'), 'utf8');
  } catch {
    return null;
  }
  const lines = text
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line) as { to: string; purpose: string; code: string })
    .filter((entry) => entry.to === to && entry.purpose === purpose);
  return lines.at(-1)?.code ?? null;
}

export const storedSession = (page: Page) =>
  page.evaluate(() => {
    const text = localStorage.getItem('tarvona.session.v1');
    return text === null ? null : (JSON.parse(text) as { v: number; tokens: { access: { token: string }; refresh: { token: string } }; user: { id: number; company_id: number } });
  });

/** Ends the stored session's tokens on the service, as a sign-in elsewhere or an expiry would. */
export async function revokeTokens(apiUrl: string, refreshToken: string): Promise<void> {
  const response = await fetch(`${apiUrl}/auth/refresh-tokens`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ refreshToken }),
  });
  if (!response.ok) throw new Error(`refresh-tokens: ${response.status}`);
}

/** Signs in directly against the service (test set-up outside the UI). */
export async function serviceSignIn(apiUrl: string, credentials: Credentials) {
  const response = await fetch(`${apiUrl}/auth/login`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(credentials),
  });
  if (!response.ok) throw new Error(`login: ${response.status}`);
  return (await response.json()) as { tokens: { access: { token: string } }; user: { id: number; company_id: number } };
}

/** JSON calls on the service as the signed-in user (test set-up), and their authorization header; a refused call fails with the service's answer. */
export async function serviceCaller(apiUrl: string, credentials: Credentials) {
  const { tokens } = await serviceSignIn(apiUrl, credentials);
  const authorization = `Bearer ${tokens.access.token}`;
  // A form goes as multipart (fetch sets its boundary); an empty answer reads as null.
  const call = async <T = unknown>(method: 'GET' | 'POST', path: string, body?: object): Promise<T> => {
    const form = body instanceof FormData;
    const headers: Record<string, string> = form ? { authorization } : { authorization, 'content-type': 'application/json' };
    const response = await fetch(`${apiUrl}${path}`, { method, headers, body: form ? body : body && JSON.stringify(body) });
    const text = await response.text();
    if (!response.ok) throw new Error(`${path}: ${response.status} ${text}`);
    return (text ? JSON.parse(text) : null) as T;
  };
  return { call, authorization };
}

export async function setMaintenance(apiUrl: string, credentials: Credentials, on: boolean): Promise<void> {
  const { tokens, user } = await serviceSignIn(apiUrl, credentials);
  const response = await fetch(`${apiUrl}/sandbox/flags`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${tokens.access.token}` },
    body: JSON.stringify({ company_id: user.company_id, is_maintance: on }),
  });
  if (!response.ok) throw new Error(`sandbox/flags: ${response.status}`);
}

/** Asks for the registration SMS code; a refusal fails with the alert's text. */
export async function sendRegistrationCode(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Doğrulama kodu gönder' }).click();
  const outcome = page.getByText(/Kod gönderildi\.|Numaranızı kontrol edip biraz sonra yeniden deneyin\./);
  await outcome.waitFor();
  const text = await outcome.innerText();
  if (!text.startsWith('Kod gönderildi.')) throw new Error(`kod gönderilemedi: ${await page.getByRole('alert').allInnerTexts()}`);
}

/** Signs in against the service and stores that session for the page's first load (later loads keep what the app stored). */
export async function seedSession(page: Page, apiUrl: string, credentials: Credentials = USERS.admin): Promise<void> {
  const { tokens, user } = await serviceSignIn(apiUrl, credentials);
  await page.addInitScript((record) => {
    if (!sessionStorage.getItem('tarvona-test-seeded')) {
      localStorage.setItem('tarvona.session.v1', record);
      sessionStorage.setItem('tarvona-test-seeded', '1');
    }
  }, JSON.stringify({ v: 1, tokens, user }));
}
