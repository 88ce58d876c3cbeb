import type { AxiosInstance, AxiosProgressEvent } from 'axios';
import { ApiError, apiClient } from '@/lib/api';
import { buildMultipartBody } from './multipart';

export interface UploadOptions {
  /** Whole percentages of bytes sent; called only while the transport knows the total size. */
  onProgress?: (percent: number) => void;
  signal?: AbortSignal;
}

/** The stored addresses from whatever the service answered: only non-empty strings count. */
export function normalizeUploadResult(body: unknown): string[] {
  if (typeof body === 'string') return body === '' ? [] : [body];
  if (Array.isArray(body)) return body.filter((item): item is string => typeof item === 'string' && item !== '');
  return [];
}

function progressReporter(onProgress: UploadOptions['onProgress']) {
  if (!onProgress) return undefined;
  return ({ loaded, total }: AxiosProgressEvent) => {
    if (!total) return;
    onProgress(Math.min(100, Math.round((loaded / total) * 100)));
  };
}

/** Sends files to POST /upload, each as a part named `images`, and yields one address per stored file. */
export async function uploadFiles(
  files: readonly Blob[],
  { onProgress, signal }: UploadOptions = {},
  client: AxiosInstance = apiClient,
): Promise<string[]> {
  if (files.length === 0) return [];
  const response = await client.post<unknown>('/upload', buildMultipartBody([['images', files]]), {
    onUploadProgress: progressReporter(onProgress),
    signal,
  });
  return normalizeUploadResult(response.data);
}

/** Uploads one file and yields its address; a reply without one fails like any other failed call. */
export async function uploadFile(file: Blob, options?: UploadOptions, client: AxiosInstance = apiClient): Promise<string> {
  const [address] = await uploadFiles([file], options, client);
  if (address === undefined) throw new ApiError();
  return address;
}
