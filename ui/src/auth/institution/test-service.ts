import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { sessionStore } from '@/auth/session-store';
import type { SessionUser } from '@/auth/session-record';
import { overrideRuntimeConfigForTests } from '@/config/env';

export interface SeenRequest {
  method: string;
  path: string;
  query: Record<string, string>;
  authorization?: string;
  body: string;
}

export interface Answer {
  status?: number;
  body?: unknown;
}

export const testTokens = (token: string) => ({ access: { token, expires: '' }, refresh: { token: `r-${token}`, expires: '' } });

const bodyOf = (request: IncomingMessage) =>
  new Promise<string>((done) => {
    let text = '';
    request.on('data', (chunk) => (text += chunk));
    request.on('end', () => done(text));
  });

const HEADERS = { 'content-type': 'application/json', 'access-control-allow-origin': '*', 'access-control-allow-headers': '*' };

/**
 * A loopback stand-in for the service, for tests of hooks and dialogs: the API address points at it, `answer`
 * says what each request gets, `seen` lists what came (preflights left out). With `user`, that user is signed in.
 */
export async function startTestService(answer: (request: SeenRequest) => Answer, user?: SessionUser) {
  const seen: SeenRequest[] = [];
  const server: Server = createServer(async (request, response) => {
    const body = await bodyOf(request);
    if (request.method === 'OPTIONS') return void response.writeHead(204, HEADERS).end();
    const url = new URL(request.url ?? '/', 'http://x');
    const entry = { method: request.method ?? '', path: url.pathname, query: Object.fromEntries(url.searchParams), authorization: request.headers.authorization, body };
    seen.push(entry);
    const { status = 200, body: reply = {} } = answer(entry);
    response.writeHead(status, HEADERS).end(JSON.stringify(reply));
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
  if (user) sessionStore.signIn({ tokens: testTokens('t'), user });
  return {
    seen,
    async stop() {
      sessionStore.clear();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}
