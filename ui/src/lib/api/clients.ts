import axios, { AxiosHeaders, type AxiosInstance, type AxiosRequestConfig, type InternalAxiosRequestConfig } from 'axios';
import { runtimeConfig, type RuntimeConfig } from '@/config/env';
import { toApiError } from './api-error';
import { serializeQuery } from './serialize-query';
import { currentAccessToken, endSessionFor } from './session-link';

declare module 'axios' {
  interface AxiosRequestConfig {
    /** Send no token and never let a 401 end the session (sign-in, codes, passwords, registration). */
    skipAuth?: boolean;
  }
}

/** Request options for the calls that must not carry or end the session. */
export const skipAuth = <T extends AxiosRequestConfig>(config?: T): T & { skipAuth: true } =>
  ({ ...config, skipAuth: true }) as T & { skipAuth: true };

const BEARER = 'Bearer ';

function sentToken(config: InternalAxiosRequestConfig | undefined): string | null {
  const header = config?.headers ? AxiosHeaders.from(config.headers).get('Authorization') : undefined;
  return typeof header === 'string' && header.startsWith(BEARER) ? header.slice(BEARER.length) : null;
}

function createServiceClient(baseOf: (config: RuntimeConfig) => string): AxiosInstance {
  const client = axios.create({ allowAbsoluteUrls: false, paramsSerializer: { serialize: serializeQuery } });
  client.interceptors.request.use((config) => {
    config.baseURL = baseOf(runtimeConfig());
    if (config.skipAuth) {
      config.headers.delete('Authorization');
    } else {
      const token = currentAccessToken();
      if (token) config.headers.set('Authorization', BEARER + token);
    }
    return config;
  });
  client.interceptors.response.use(undefined, async (error: unknown) => {
    const apiError = await toApiError(error);
    // Only a rejection of the token the session still holds ends it; an older token's 401 is stale news.
    if (apiError.status === 401 && !apiError.config?.skipAuth) {
      const sent = sentToken(apiError.config as InternalAxiosRequestConfig | undefined);
      if (sent !== null && sent === currentAccessToken()) endSessionFor(apiError);
    }
    throw apiError;
  });
  return client;
}

export const apiClient = createServiceClient((config) => config.apiUrl);
export const omrApiClient = createServiceClient((config) => config.omrApiUrl);
/** For absolute addresses outside both services: no base, no token, errors as the transport gives them. */
export const plainHttpClient = axios.create({ paramsSerializer: { serialize: serializeQuery } });
