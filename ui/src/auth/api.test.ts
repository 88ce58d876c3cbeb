import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { authApi } from './api';

let server: Server;
let answer: unknown = {};
let received: { path?: string; authorization?: string; body?: unknown } = {};

beforeAll(async () => {
  server = createServer((request, response) => {
    let text = '';
    request.on('data', (chunk) => (text += chunk));
    request.on('end', () => {
      received = { path: request.url, authorization: request.headers.authorization, body: JSON.parse(text || 'null') };
      response.writeHead(200, { 'content-type': 'application/json' });
      response.end(JSON.stringify(answer));
    });
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  overrideRuntimeConfigForTests({ API_URL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1`, APP_ENV: 'development' });
});
afterAll(async () => {
  overrideRuntimeConfigForTests({});
  await new Promise((done) => server.close(done));
});

describe('authApi in a development build', () => {
  it.each([
    [{ tokens: {}, user: { id: 1, company_id: 1, company: { id: 1 } } }, null],
    [{ tokens: {}, user: { id: 1 } }, 'POST /auth/login: kullanıcı yanıtında beklenen alanlar yok: company_id, company'],
    [{ tokens: {}, user: 'yok' }, 'POST /auth/login: kullanıcı yanıtında beklenen alanlar yok: user'],
  ])('checks the user of %j', async (body, warning) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    answer = body;
    await authApi.signIn({ email: 'ayse@kurum.com', password: 'x' });
    expect(received).toMatchObject({ path: '/v1/auth/login', body: { email: 'ayse@kurum.com', password: 'x' } });
    expect(received.authorization).toBeUndefined();
    if (warning) expect(warn).toHaveBeenCalledWith(warning);
    else expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });
});
