import type { AxiosInstance, AxiosRequestConfig } from 'axios';
import { apiClient } from '@/lib/api';
import { platform } from '@/platform/platform';
import { fileNameFromContentDisposition } from './content-disposition';

function headerOf(headers: unknown, name: string): string | undefined {
  if (!headers || typeof headers !== 'object') return undefined;
  const get = (headers as { get?: (n: string) => unknown }).get;
  const value = typeof get === 'function' ? get.call(headers, name) : (headers as Record<string, unknown>)[name.toLowerCase()];
  return typeof value === 'string' ? value : undefined;
}

/** The answer body as a file: binary as it came, text as it is, anything else as JSON. */
function asFileData(body: unknown, type: string | undefined): Blob {
  if (body instanceof Blob) return type && body.type !== type ? new Blob([body], { type }) : body;
  if (body instanceof ArrayBuffer || ArrayBuffer.isView(body)) {
    return new Blob([body as BlobPart], { type: type ?? 'application/octet-stream' });
  }
  if (typeof body === 'string') return new Blob([body], { type: type ?? 'text/plain;charset=utf-8' });
  return new Blob([JSON.stringify(body ?? null)], { type: 'application/json' });
}

/**
 * Sends a request for a file the service generates and saves the answer, named by its Content-Disposition
 * or else by the fallback. Returns the name saved under; failures reject with the client's ApiError.
 */
export async function downloadFile(
  request: AxiosRequestConfig,
  fallbackName: string,
  client: AxiosInstance = apiClient,
): Promise<string> {
  const response = await client.request<unknown>({ ...request, responseType: 'arraybuffer' });
  const type = headerOf(response.headers, 'content-type');
  const filename = fileNameFromContentDisposition(headerOf(response.headers, 'content-disposition')) ?? fallbackName;
  const data = asFileData(response.data, type);
  await platform.saveFile({ data, filename, mime: data.type || undefined });
  return filename;
}
