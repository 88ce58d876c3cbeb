import type { ApiError } from './api-error';

/**
 * What the API clients need from the session: the current access token, and the way to end the session when
 * the service rejects it. The session store connects itself here; until then there is no token.
 */
export interface SessionLink {
  getAccessToken(): string | null;
  endSession(error: ApiError): void;
}

const disconnected: SessionLink = { getAccessToken: () => null, endSession: () => {} };
let link: SessionLink = disconnected;

/** Returns a function that disconnects the link again (tests, hot reload). */
export function connectSession(next: SessionLink): () => void {
  link = next;
  return () => {
    if (link === next) link = disconnected;
  };
}

export const currentAccessToken = (): string | null => link.getAccessToken();
export const endSessionFor = (error: ApiError): void => link.endSession(error);
