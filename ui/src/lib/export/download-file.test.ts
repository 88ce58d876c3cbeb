import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { overrideRuntimeConfigForTests } from '@/config/env';
import { platform } from '@/platform/platform';
import { downloadFile } from './download-file';

type Reply = { status: number; body: Buffer | string; headers: Record<string, string> };
let reply: Reply;
let server: Server;

beforeAll(async () => {
  server = createServer((_request, response) => {
    response.writeHead(reply.status, reply.headers);
    response.end(reply.body);
  });
  await new Promise<void>((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  overrideRuntimeConfigForTests({ API_URL: `${origin}/v1`, OMR_API_URL: `${origin}/omr/v1`, OMR_SOCKET_URL: origin });
});
afterAll(() => new Promise<void>((done) => server.close(() => done())));
afterEach(() => vi.restoreAllMocks());

describe('downloadFile', () => {
  it('saves the binary answer under the name the service gives', async () => {
    const bytes = Buffer.from([0x50, 0x4b, 0x03, 0x04, 0xff, 0x00]);
    reply = {
      status: 200,
      body: bytes,
      headers: {
        'content-type': 'application/vnd.ms-excel',
        'content-disposition': `attachment; filename="x.xls"; filename*=UTF-8''%C3%B6demeler.xls`,
      },
    };
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    expect(await downloadFile({ url: '/payments/export', params: { company_id: 7 } }, 'yedek.xlsx')).toBe('ödemeler.xls');
    const { data, filename, mime } = save.mock.calls[0]![0];
    expect([filename, mime]).toEqual(['ödemeler.xls', 'application/vnd.ms-excel']);
    expect(Buffer.from(await (data as Blob).arrayBuffer())).toEqual(bytes);
  });

  it('falls back to the caller’s name, and rejects with the service’s message on failure', async () => {
    reply = { status: 200, body: 'a;b', headers: { 'content-type': 'text/csv' } };
    const save = vi.spyOn(platform, 'saveFile').mockResolvedValue();
    expect(await downloadFile({ url: '/x' }, 'liste_01032024_233000.csv')).toBe('liste_01032024_233000.csv');
    expect(await (save.mock.calls[0]![0].data as Blob).text()).toBe('a;b');

    reply = { status: 404, body: JSON.stringify({ message: 'Error: Dosya bulunamadı' }), headers: { 'content-type': 'application/json' } };
    await expect(downloadFile({ url: '/x' }, 'y.xlsx')).rejects.toMatchObject({ name: 'ApiError', status: 404, message: 'Dosya bulunamadı' });
    expect(save).toHaveBeenCalledTimes(1);
  });
});
