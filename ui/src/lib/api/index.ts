export { ApiError, DEFAULT_ERROR_MESSAGE, errorMessageOf, isApiError, toApiError } from './api-error';
export { apiPath } from './api-path';
export { isRecord } from './json';
export { apiClient, omrApiClient, plainHttpClient, skipAuth } from './clients';
export { serializeQuery } from './serialize-query';
export { connectSession, type SessionLink } from './session-link';
export { getList, post, type Id } from './requests';
