/**
 * Build-time settings, validated once and frozen. Values come from the build's environment files
 * (see ui/env/ and vite.config.ts); nothing is read at run time.
 */

export type RouterMode = 'browser' | 'hash';
export type AppEnv = 'development' | 'production';

export interface RuntimeFlags {
  webPush: boolean;
  googleSignIn: boolean;
  supportChat: boolean;
  tour: boolean;
  urlAutoLogin: boolean;
  devKit: boolean;
}

export interface HelpVideosConfig {
  enabled: boolean;
  baseUrl: string | null;
}

export interface RuntimeConfig {
  apiUrl: string;
  omrApiUrl: string;
  omrSocketUrl: string;
  appEnv: AppEnv;
  version: string;
  routerMode: RouterMode;
  flags: RuntimeFlags;
  unreadsPollMs: number;
  publicSiteUrl: string;
  parentPortalUrl: string;
  helpVideos: HelpVideosConfig;
  streamApiKey: string | null;
  demo: { email: string; password: string } | null;
}

/** Raw settings as the build hands them over: texts (or booleans for flags), keyed by build key. */
export type RawSettings = Readonly<Record<string, string | boolean | undefined>>;

export const DEFAULT_PUBLIC_SITE_URL = 'https://www.tarvona.com.tr';
export const DEFAULT_PARENT_PORTAL_URL = 'https://veli.tarvona.com.tr';

const MSG = {
  missing: 'zorunlu değer eksik',
  notHttp: 'geçerli bir http(s) adresi olmalı',
  notOrigin: 'yalın origin olmalı; yol, sorgu ya da çapa içeremez',
  appEnv: "'development' ya da 'production' olmalı",
  routerMode: "'browser' ya da 'hash' olmalı",
  flag: "'true' ya da 'false' olmalı",
  pollMs: 'sıfır ya da pozitif tam sayı olmalı',
  helpVideos: "geçerli bir http(s) adresi ya da 'off' olmalı",
} as const;

export class RuntimeConfigError extends Error {
  override name = 'RuntimeConfigError';
  constructor(
    message: string,
    readonly problems: readonly string[],
  ) {
    super(message);
  }
}

interface ResolveOptions {
  /** Whether the bundle is a production build (decides the `APP_ENV` default). */
  production: boolean;
  /** Environment files the values came from, named in the failure message. */
  envFiles: readonly string[];
}

function text(raw: RawSettings, key: string): string | undefined {
  const value = raw[key];
  if (value === undefined || value === null) return undefined;
  const trimmed = String(value).trim();
  return trimmed === '' ? undefined : trimmed;
}

function parseHttpUrl(value: string): URL | null {
  try {
    const url = new URL(value);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

const stripTrailingSlashes = (value: string) => value.replace(/\/+$/, '');

export function resolveRuntimeConfig(raw: RawSettings, options: ResolveOptions): RuntimeConfig {
  const problems: string[] = [];
  const fail = (key: string, message: string) => {
    const line = `- ${key}: ${message}`;
    if (!problems.includes(line)) problems.push(line);
  };

  const address = (key: string, fallback?: string): string => {
    const value = text(raw, key);
    if (value === undefined) {
      if (fallback === undefined) fail(key, MSG.missing);
      return fallback ?? '';
    }
    if (!parseHttpUrl(value)) {
      fail(key, MSG.notHttp);
      return '';
    }
    return stripTrailingSlashes(value);
  };

  const origin = (key: string): string => {
    const value = text(raw, key);
    if (value === undefined) {
      fail(key, MSG.missing);
      return '';
    }
    const url = parseHttpUrl(value);
    if (!url) {
      fail(key, MSG.notHttp);
      return '';
    }
    // `new URL` drops an empty '?' or '#'; the raw text still has them.
    if ((url.pathname !== '/' && url.pathname !== '') || /[?#]/.test(value)) {
      fail(key, MSG.notOrigin);
      return '';
    }
    return url.origin;
  };

  const oneOf = <T extends string>(key: string, allowed: readonly T[], fallback: T, message: string): T => {
    const value = text(raw, key);
    if (value === undefined) return fallback;
    if ((allowed as readonly string[]).includes(value)) return value as T;
    fail(key, message);
    return fallback;
  };

  const flag = (key: string, fallback: boolean): boolean => {
    const value = raw[key];
    if (typeof value === 'boolean') return value;
    const given = text(raw, key);
    if (given === undefined) return fallback;
    const lower = given.toLowerCase();
    if (lower === 'true' || lower === '1') return true;
    if (lower === 'false' || lower === '0') return false;
    fail(key, MSG.flag);
    return fallback;
  };

  const wholeNumber = (key: string, fallback: number): number => {
    const value = text(raw, key);
    if (value === undefined) return fallback;
    if (/^\d+$/.test(value) && Number.isSafeInteger(Number(value))) return Number(value);
    fail(key, MSG.pollMs);
    return fallback;
  };

  const helpVideos = (): HelpVideosConfig => {
    const value = text(raw, 'HELP_VIDEOS_URL');
    if (value === undefined) return { enabled: true, baseUrl: null };
    if (value.toLowerCase() === 'off') return { enabled: false, baseUrl: null };
    if (!parseHttpUrl(value)) {
      fail('HELP_VIDEOS_URL', MSG.helpVideos);
      return { enabled: true, baseUrl: null };
    }
    return { enabled: true, baseUrl: value };
  };

  const demoEmail = text(raw, 'DEMO_EMAIL');
  const demoPassword = text(raw, 'DEMO_PASSWORD');

  const config: RuntimeConfig = {
    apiUrl: address('API_URL'),
    omrApiUrl: address('OMR_API_URL'),
    omrSocketUrl: origin('OMR_SOCKET_URL'),
    appEnv: oneOf('APP_ENV', ['development', 'production'], options.production ? 'production' : 'development', MSG.appEnv),
    version: text(raw, 'APP_VERSION') ?? '',
    routerMode: oneOf('ROUTER_MODE', ['browser', 'hash'], 'browser', MSG.routerMode),
    flags: {
      webPush: flag('FEATURE_WEB_PUSH', true),
      googleSignIn: flag('FEATURE_GOOGLE_SIGN_IN', true),
      supportChat: flag('FEATURE_SUPPORT_CHAT', true),
      tour: flag('FEATURE_TOUR', true),
      urlAutoLogin: flag('FEATURE_URL_AUTO_LOGIN', true),
      devKit: flag('FEATURE_DEV_KIT', false),
    },
    unreadsPollMs: wholeNumber('UNREADS_POLL_MS', 60000),
    publicSiteUrl: address('PUBLIC_SITE_URL', DEFAULT_PUBLIC_SITE_URL),
    parentPortalUrl: address('PARENT_PORTAL_URL', DEFAULT_PARENT_PORTAL_URL),
    helpVideos: helpVideos(),
    streamApiKey: text(raw, 'STREAM_API_KEY') ?? null,
    demo: demoEmail !== undefined && demoPassword !== undefined ? { email: demoEmail, password: demoPassword } : null,
  };

  if (problems.length > 0) {
    const files = options.envFiles.length > 0 ? options.envFiles.join(', ') : 'ui/env/.env';
    const message = [
      'Ortam yapılandırması geçersiz (src/config/env):',
      ...problems,
      `Değerler derleme kipinin ortam dosyalarından gelir: ${files}.`,
    ].join('\n');
    throw new RuntimeConfigError(message, problems);
  }
  return deepFreeze(config);
}

function deepFreeze<T extends object>(value: T): T {
  for (const inner of Object.values(value)) {
    if (inner && typeof inner === 'object') deepFreeze(inner);
  }
  return Object.freeze(value);
}

let cached: RuntimeConfig | null = null;
let testOverride: RawSettings = {};

/** The validated configuration of this build; the first call resolves it, and throws when it is invalid. */
export function runtimeConfig(): RuntimeConfig {
  cached ??= resolveRuntimeConfig(
    { ...__TARVONA_ENV__, ...testOverride },
    { production: import.meta.env.PROD, envFiles: __TARVONA_ENV_FILES__ },
  );
  return cached;
}

/** Tests only: merge settings over the build's and resolve anew on the next read. */
export function overrideRuntimeConfigForTests(settings: RawSettings): void {
  testOverride = settings;
  cached = null;
}
