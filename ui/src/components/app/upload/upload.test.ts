import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import axios, { type AxiosInstance } from 'axios';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { ApiError, DEFAULT_ERROR_MESSAGE } from '@/lib/api';
import { normalizeUploadResult, uploadFile, uploadFiles } from './upload';

describe('normalizeUploadResult', () => {
  it.each([
    ['an array keeps only its non-empty strings', ['a.jpg', '', 5, 'b.jpg'], ['a.jpg', 'b.jpg']],
    ['a string is one address', 'a.jpg', ['a.jpg']],
    ['an empty string is none', '', []],
    ['an object is none', { url: 'a.jpg' }, []],
    ['nothing is none', null, []],
  ])('%s', (_name, body, expected) => {
    expect(normalizeUploadResult(body)).toEqual(expected);
  });
});

describe('uploading to a service', () => {
  let server: Server;
  let client: AxiosInstance;
  let requests: { method?: string; url?: string; type?: string; body: string }[] = [];
  let reply: unknown = [];

  beforeAll(async () => {
    server = createServer((req, res) => {
      const chunks: Buffer[] = [];
      req.on('data', (chunk: Buffer) => chunks.push(chunk));
      req.on('end', () => {
        requests.push({ method: req.method, url: req.url, type: req.headers['content-type'], body: Buffer.concat(chunks).toString('latin1') });
        res.setHeader('content-type', 'application/json');
        res.end(JSON.stringify(reply));
      });
    });
    await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
    client = axios.create({ baseURL: `http://127.0.0.1:${(server.address() as AddressInfo).port}/v1` });
  });
  afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

  it('posts every file as a part named images and reports whole percentages', async () => {
    requests = [];
    reply = ['/files/1.jpg', '', '/files/2.png'];
    const big = new File([new Uint8Array(3 * 1024 * 1024)], 'büyük.jpg', { type: 'image/jpeg' });
    const seen: number[] = [];
    const result = await uploadFiles([big, new File(['x'], 'k.png')], { onProgress: (p) => seen.push(p) }, client);
    expect(result).toEqual(['/files/1.jpg', '/files/2.png']);
    expect(requests).toHaveLength(1);
    expect(requests[0]).toMatchObject({ method: 'POST', url: '/v1/upload' });
    expect(requests[0]!.type).toMatch(/^multipart\/form-data; boundary=/);
    expect(requests[0]!.body.match(/name="images"/g)).toHaveLength(2);
    expect(seen.length).toBeGreaterThan(0);
    expect(seen.every((p) => Number.isInteger(p) && p >= 0 && p <= 100)).toBe(true);
    expect(seen.at(-1)).toBe(100);
  });

  it('sends nothing for an empty list of files', async () => {
    requests = [];
    expect(await uploadFiles([], {}, client)).toEqual([]);
    expect(requests).toHaveLength(0);
  });

  it('uploads one file to its address and fails with the default message when none comes back', async () => {
    reply = '/files/3.pdf';
    expect(await uploadFile(new File(['x'], 'a.pdf'), {}, client)).toBe('/files/3.pdf');
    reply = [''];
    const error = await uploadFile(new File(['x'], 'a.pdf'), {}, client).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ message: DEFAULT_ERROR_MESSAGE, status: undefined });
  });
});

describe('progress without a known total', () => {
  it('reports no figure while the transport cannot tell the size', async () => {
    // The size is what the transport knows; only a stand-in transport can withhold it.
    const client = axios.create({
      adapter: async (config) => {
        config.onUploadProgress?.({ loaded: 10, total: undefined, bytes: 10, lengthComputable: false });
        config.onUploadProgress?.({ loaded: 20, total: 0, bytes: 10, lengthComputable: false });
        config.onUploadProgress?.({ loaded: 1, total: 3, bytes: 1, lengthComputable: true });
        return { data: ['x.jpg'], status: 200, statusText: 'OK', headers: {}, config };
      },
    });
    const seen: number[] = [];
    expect(await uploadFiles([new File(['x'], 'x.jpg')], { onProgress: (p) => seen.push(p) }, client)).toEqual(['x.jpg']);
    expect(seen).toEqual([33]);
  });
});
