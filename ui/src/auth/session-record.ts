import type { KeyValueStore } from '@/platform/storage';

export interface TokenPair {
  token: string;
  expires: string;
}

/** As the service returns them; only `access.token` is ever sent, the rest is kept because the record carries it. */
export interface SessionTokens {
  access: TokenPair;
  refresh: TokenPair;
}

export type EntityId = number | string;

export interface SiteEngine {
  engine: 'legacy' | 'v2';
  has_v2_pages: boolean;
}

export interface SessionCompany {
  id: EntityId;
  company_name?: string;
  is_maintance?: boolean;
  [field: string]: unknown;
}

export interface SessionUser {
  id: EntityId;
  company_id: EntityId;
  company: SessionCompany;
  email?: string;
  name?: string;
  surname?: string;
  is_two_factor?: boolean;
  authorization_keys?: unknown;
  branches?: unknown;
  site?: SiteEngine;
  password_update_recommended?: boolean;
  support_session?: unknown;
  [field: string]: unknown;
}

export interface SessionRecord {
  v: 1;
  tokens: SessionTokens;
  user: SessionUser;
}

export const SESSION_KEY = 'tarvona.session.v1';
export const LEGACY_KEY = 'persist:root';
export const LEGACY_IMPORTED_KEY = 'tarvona.legacy-imported';

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

export const isEntityId = (value: unknown): value is EntityId =>
  (typeof value === 'number' && Number.isFinite(value)) || (typeof value === 'string' && value !== '');

/** A user the session can stand on: its own id, its company id and the active company's id. */
export function isSessionUser(value: unknown): value is SessionUser {
  return isObject(value) && isEntityId(value.id) && isEntityId(value.company_id) && isObject(value.company) && isEntityId(value.company.id);
}

function hasAccessToken(tokens: unknown): tokens is SessionTokens {
  if (!isObject(tokens) || !isObject(tokens.access)) return false;
  const token = tokens.access.token;
  return typeof token === 'string' && token !== '';
}

/** The stored record, or null for anything that is not a usable version-1 session. */
export function parseSessionRecord(value: unknown): SessionRecord | null {
  if (!isObject(value) || value.v !== 1) return null;
  return hasAccessToken(value.tokens) && isSessionUser(value.user) ? (value as unknown as SessionRecord) : null;
}

/** A sign-in style answer that can start a session: a non-empty access token and a usable user. */
export function parseSignInResult(value: unknown): { tokens: SessionTokens; user: SessionUser; site?: unknown } | null {
  if (!isObject(value) || !hasAccessToken(value.tokens) || !isSessionUser(value.user)) return null;
  return { tokens: value.tokens, user: value.user, ...(value.site === undefined ? {} : { site: value.site }) };
}

/** Anything but a known engine reads as the legacy site. */
export function normaliseSite(site: unknown): SiteEngine {
  if (isObject(site) && (site.engine === 'legacy' || site.engine === 'v2')) {
    return { engine: site.engine, has_v2_pages: site.has_v2_pages === true };
  }
  return { engine: 'legacy', has_v2_pages: false };
}

function parseMaybeJson(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  try {
    return JSON.parse(value);
  } catch {
    return null;
  }
}

/**
 * The previous panel's stored session, taken over once per browser profile: the mark is written before reading,
 * so a broken legacy state is never tried twice.
 */
export function importLegacySession(storage: KeyValueStore): SessionRecord | null {
  if (storage.getRaw(LEGACY_IMPORTED_KEY) !== null) return null;
  storage.set(LEGACY_IMPORTED_KEY, true);
  const root = storage.get(LEGACY_KEY);
  if (!isObject(root)) return null;
  const auth = parseMaybeJson(root.auth);
  if (!isObject(auth) || auth.isAuthorized !== true) return null;
  return parseSessionRecord({ v: 1, tokens: auth.tokens, user: auth.user });
}
