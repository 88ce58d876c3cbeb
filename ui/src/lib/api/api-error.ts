import { AxiosError, isCancel, type InternalAxiosRequestConfig } from 'axios';

export const DEFAULT_ERROR_MESSAGE = 'İşleminizi bilinmeyen bir hatadan ötürü tamamlayamadık.';

export type RequestDescription = Partial<InternalAxiosRequestConfig>;

interface ApiErrorInit {
  message?: string;
  status?: number;
  code?: number;
  data?: unknown;
  config?: RequestDescription;
  isNetwork?: boolean;
  isCanceled?: boolean;
  cause?: unknown;
}

/** The one shape every failed call of the API clients rejects with. */
export class ApiError extends Error {
  override name = 'ApiError' as const;
  readonly status?: number;
  readonly code?: number;
  readonly data: unknown;
  readonly config?: RequestDescription;
  readonly isNetwork: boolean;
  readonly isCanceled: boolean;

  constructor(init: ApiErrorInit = {}) {
    super(init.message ?? DEFAULT_ERROR_MESSAGE, { cause: init.cause });
    this.status = init.status;
    this.code = init.code;
    this.data = init.data;
    this.config = init.config;
    this.isNetwork = init.isNetwork ?? false;
    this.isCanceled = init.isCanceled ?? false;
  }
}

export const isApiError = (value: unknown): value is ApiError => value instanceof ApiError;

export function errorMessageOf(error: unknown): string {
  return isApiError(error) && error.message.trim() !== '' ? error.message : DEFAULT_ERROR_MESSAGE;
}

const NETWORK_CODES = new Set(['ERR_NETWORK', 'ECONNABORTED', 'ETIMEDOUT']);

interface ResponseLike {
  text(): Promise<string>;
  arrayBuffer(): Promise<ArrayBuffer>;
}

const isResponseLike = (value: unknown): value is ResponseLike =>
  typeof value === 'object' &&
  value !== null &&
  typeof (value as ResponseLike).text === 'function' &&
  typeof (value as ResponseLike).arrayBuffer === 'function';

function parseText(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

/** The error body as a value: JSON when it parses, else the text; undefined when it cannot be read. */
async function decodeBody(body: unknown): Promise<unknown> {
  try {
    if (isResponseLike(body)) return parseText(await body.text());
    if (body instanceof ArrayBuffer || ArrayBuffer.isView(body)) {
      return parseText(new TextDecoder('utf-8').decode(body));
    }
    if (typeof body === 'string') return parseText(body);
    return body;
  } catch {
    return undefined;
  }
}

/** The server's `message` without the "Error:" prefixes that some services stack up. */
function messageOf(body: unknown): string {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) return DEFAULT_ERROR_MESSAGE;
  const message = (body as { message?: unknown }).message;
  if (typeof message !== 'string') return DEFAULT_ERROR_MESSAGE;
  const cleaned = message.replace(/^\s*(?:Error:\s*)+/, '').trim();
  return cleaned === '' ? DEFAULT_ERROR_MESSAGE : cleaned;
}

/** Normalises anything a call can throw. Async because an error body may be a blob still to be read. */
export async function toApiError(error: unknown): Promise<ApiError> {
  if (isApiError(error)) return error;
  const config = error instanceof AxiosError ? error.config : undefined;
  const canceled =
    isCancel(error) ||
    (error instanceof AxiosError && error.code === AxiosError.ERR_CANCELED) ||
    (error instanceof Error && error.name === 'AbortError');
  if (canceled) {
    return new ApiError({ isCanceled: true, config, cause: error });
  }
  if (error instanceof AxiosError) {
    if (error.response) {
      const data = await decodeBody(error.response.data);
      const code = (data as { code?: unknown } | null)?.code;
      return new ApiError({
        message: messageOf(data),
        status: error.response.status,
        code: typeof code === 'number' ? code : undefined,
        data,
        config,
        cause: error,
      });
    }
    const isNetwork = NETWORK_CODES.has(error.code ?? '') || error.request !== undefined;
    return new ApiError({ config, isNetwork, cause: error });
  }
  return new ApiError({ cause: error });
}
