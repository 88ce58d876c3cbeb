import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { AxiosError } from 'axios';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { ApiError, DEFAULT_ERROR_MESSAGE, errorMessageOf, isApiError, toApiError } from './api-error';
import { apiClient, omrApiClient, plainHttpClient, skipAuth } from './clients';
import { connectSession } from './session-link';

type Reply = { status: number; body: string; type?: string; onRequest?: () => void };
let server: Server;
let origin: string;
let reply: Reply = { status: 200, body: '{}' };
let lastRequest: IncomingMessage | null = null;

beforeAll(async () => {
  server = createServer((request, response) => {
    lastRequest = request;
    reply.onRequest?.();
    response.writeHead(reply.status, { 'content-type': reply.type ?? 'application/json' });
    response.end(reply.body);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  overrideRuntimeConfigForTests({ API_URL: `${origin}/v1/`, OMR_API_URL: `${origin}/omr/v1`, OMR_SOCKET_URL: origin });
});
afterAll(() => new Promise<void>((done) => server.close(() => done())));

let disconnect = () => {};
afterEach(() => disconnect());

function session(token: string | null) {
  const state = { token, ended: [] as ApiError[] };
  disconnect = connectSession({ getAccessToken: () => state.token, endSession: (error) => state.ended.push(error) });
  return state;
}

const failure = (promise: Promise<unknown>) =>
  promise.then(
    () => {
      throw new Error('expected a rejection');
    },
    (error: unknown) => error,
  );

describe('API clients', () => {
  it('joins the configured base, sends the token and encodes parameters', async () => {
    session('tok-1');
    reply = { status: 200, body: '{"ok":true}' };
    const { data } = await apiClient.get('/students', { params: { ids: [1, 2], q: 'a b' } });
    expect(data).toEqual({ ok: true });
    expect(lastRequest?.url).toBe('/v1/students?ids[]=1&ids[]=2&q=a+b');
    expect(lastRequest?.headers.authorization).toBe('Bearer tok-1');

    await omrApiClient.get(`${origin}/elsewhere`);
    expect(lastRequest?.url).toBe(`/omr/v1/${origin}/elsewhere`);

    await apiClient.post('/auth/login', {}, skipAuth({ headers: { Authorization: 'Bearer stale' } }));
    expect(lastRequest?.headers.authorization).toBeUndefined();
  });

  it('ends the session only for a 401 of the token it still holds', async () => {
    const state = session('A');
    reply = { status: 401, body: '{"message":"Oturum süresi doldu"}' };
    const pending = apiClient.get('/company/list');
    const rejected = await failure(pending);
    expect(rejected).toBeInstanceOf(ApiError);
    expect(state.ended).toHaveLength(1);
    expect(state.ended[0]).toMatchObject({ status: 401, message: 'Oturum süresi doldu' });

    // Token A went out, then the user signed in again with B before the answer arrived.
    state.ended = [];
    reply = { status: 401, body: '{}', onRequest: () => (state.token = 'B') };
    await failure(apiClient.get('/x'));
    expect(lastRequest?.headers.authorization).toBe('Bearer A');
    expect(state.ended).toHaveLength(0);

    await failure(apiClient.post('/auth/login', {}, skipAuth()));
    expect(state.ended).toHaveLength(0);
  });

  it('leaves plain requests alone', async () => {
    session('tok');
    reply = { status: 500, body: 'no' };
    const error = await failure(plainHttpClient.get(`${origin}/plain`));
    expect(error).toBeInstanceOf(AxiosError);
    expect(lastRequest?.headers.authorization).toBeUndefined();
  });

  it('marks a refused connection as a network failure', async () => {
    session(null);
    overrideRuntimeConfigForTests({ API_URL: 'http://127.0.0.1:9/v1', OMR_API_URL: 'http://127.0.0.1:9/v1', OMR_SOCKET_URL: origin });
    const error = await failure(apiClient.get('/x'));
    overrideRuntimeConfigForTests({ API_URL: `${origin}/v1`, OMR_API_URL: `${origin}/omr/v1`, OMR_SOCKET_URL: origin });
    expect(error).toMatchObject({ isNetwork: true, isCanceled: false, status: undefined, message: DEFAULT_ERROR_MESSAGE });
  });

  it('marks an aborted request as cancelled', async () => {
    session(null);
    const controller = new AbortController();
    controller.abort();
    expect(await failure(apiClient.get('/x', { signal: controller.signal }))).toMatchObject({ isCanceled: true });
  });
});

describe('toApiError', () => {
  const withResponse = (data: unknown, status = 422) =>
    new AxiosError('failed', 'ERR_BAD_REQUEST', undefined, {}, {
      status,
      statusText: '',
      data,
      headers: {},
      config: {} as never,
    });

  it.each([
    [{ message: 'Error: Error: X', code: 7 }, 'X', 7],
    [{ message: 'Error:Y ' }, 'Y', undefined],
    [{ message: '   ' }, DEFAULT_ERROR_MESSAGE, undefined],
    [{ message: 'Error: ' }, DEFAULT_ERROR_MESSAGE, undefined],
    [{ message: 42, code: '7' }, DEFAULT_ERROR_MESSAGE, undefined],
    ['{"message":"Metin gövde"}', 'Metin gövde', undefined],
    ['<html>Bad gateway</html>', DEFAULT_ERROR_MESSAGE, undefined],
    [new TextEncoder().encode('{"message":"Dosya bulunamadı"}').buffer, 'Dosya bulunamadı', undefined],
    [new Blob(['{"message":"Blob gövde","code":3}']), 'Blob gövde', 3],
  ])('reads the body %#', async (data, message, code) => {
    const error = await toApiError(withResponse(data));
    expect(error).toMatchObject({ message, status: 422, code, isNetwork: false, isCanceled: false });
  });

  it('keeps the decoded body and passes ApiErrors through', async () => {
    const error = await toApiError(withResponse(new TextEncoder().encode('plain text')));
    expect(error.data).toBe('plain text');
    expect(await toApiError(error)).toBe(error);
  });

  it.each([
    [new AxiosError('aborted', AxiosError.ERR_CANCELED), { isCanceled: true }],
    [Object.assign(new Error('aborted'), { name: 'AbortError' }), { isCanceled: true }],
    [new AxiosError('timeout', 'ECONNABORTED'), { isNetwork: true }],
    [new AxiosError('weird', 'ERR_SOMETHING'), { isNetwork: false }],
    [new TypeError('bug'), { isNetwork: false, isCanceled: false }],
  ])('classifies %s', async (input, expected) => {
    const error = await toApiError(input);
    expect(error).toMatchObject({ message: DEFAULT_ERROR_MESSAGE, ...expected });
  });

  it('gives the text to show', () => {
    expect(errorMessageOf(new ApiError({ message: 'Kayıt bulunamadı' }))).toBe('Kayıt bulunamadı');
    expect(errorMessageOf(new Error('internal'))).toBe(DEFAULT_ERROR_MESSAGE);
    expect(errorMessageOf(new ApiError({ message: ' ' }))).toBe(DEFAULT_ERROR_MESSAGE);
    expect(isApiError(new ApiError())).toBe(true);
    expect(new ApiError().name).toBe('ApiError');
  });
});
