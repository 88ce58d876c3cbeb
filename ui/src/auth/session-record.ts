import { z } from 'zod';
import type { Id } from '@/lib/api';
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

export type EntityId = Id;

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

// What a record must hold to stand on; every other field is kept as it came.
const entityIdSchema = z.union([z.number(), z.string().min(1)]);
const sessionUserSchema = z.looseObject({ id: entityIdSchema, company_id: entityIdSchema, company: z.looseObject({ id: entityIdSchema }) });
const accessTokenSchema = z.looseObject({ access: z.looseObject({ token: z.string().min(1) }) });
const sessionRecordSchema = z.looseObject({ v: z.literal(1), tokens: accessTokenSchema, user: sessionUserSchema });
const signInResultSchema = z.looseObject({ tokens: accessTokenSchema, user: sessionUserSchema });
const knownSiteSchema = z.looseObject({ engine: z.enum(['legacy', 'v2']) });

const passes = (schema: z.ZodType, value: unknown) => schema.safeParse(value).success;

export const isEntityId = (value: unknown): value is EntityId => passes(entityIdSchema, value);

/** A user the session can stand on: its own id, its company id and the active company's id. */
export const isSessionUser = (value: unknown): value is SessionUser => passes(sessionUserSchema, value);

/** The stored record, or null for anything that is not a usable version-1 session. */
export function parseSessionRecord(value: unknown): SessionRecord | null {
  return passes(sessionRecordSchema, value) ? (value as SessionRecord) : null;
}

/** A sign-in style answer that can start a session: a non-empty access token and a usable user. */
export function parseSignInResult(value: unknown): { tokens: SessionTokens; user: SessionUser; site?: unknown } | null {
  if (!passes(signInResultSchema, value)) return null;
  const { tokens, user, site } = value as { tokens: SessionTokens; user: SessionUser; site?: unknown };
  return { tokens, user, ...(site === undefined ? {} : { site }) };
}

/** Anything but a known engine reads as the legacy site. */
export function normaliseSite(site: unknown): SiteEngine {
  const known = knownSiteSchema.safeParse(site);
  return known.success ? { engine: known.data.engine, has_v2_pages: known.data.has_v2_pages === true } : { engine: 'legacy', has_v2_pages: false };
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
