import type { AxiosRequestConfig } from 'axios';
import { toList } from '@/lib/list/paged-result';
import { apiClient } from './clients';

/** A record id as the services send it. */
export type Id = number | string;

/** POST with a JSON body; the answer's data. */
export const post = async <T = void>(path: string, body: object, config?: AxiosRequestConfig): Promise<T> =>
  (await apiClient.post<T>(path, body, config)).data;

/** A GET answered with a list (bare or wrapped): its rows, none when the answer holds no list. */
export const getList = async <T>(path: string, params: object, signal?: AbortSignal): Promise<T[]> =>
  toList<T>((await apiClient.get<unknown>(path, { params, signal })).data);
