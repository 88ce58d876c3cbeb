import { z } from 'zod';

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

/** The support desk the panel names (WhatsApp number in international digits, its shown form, e-mail address). */
export interface SupportContact {
  whatsapp: string;
  whatsappDisplay: string;
  email: string;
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
  support: SupportContact;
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
  whatsapp: 'ülke koduyla 10-15 rakam olmalı',
  email: 'geçerli bir e-posta adresi olmalı',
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

function parseHttpUrl(value: string): URL | null {
  try {
    const url = new URL(value);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

const stripTrailingSlashes = (value: string) => value.replace(/\/+$/, '');

/** A setting as text: trimmed, and undefined when absent or blank (flags may come as booleans). */
const text = z.unknown().transform((value) => {
  const trimmed = value === undefined || value === null ? '' : String(value).trim();
  return trimmed === '' ? undefined : trimmed;
});

const address = (fallback?: string) =>
  text
    .pipe(fallback === undefined ? z.string({ error: MSG.missing }) : z.string().default(fallback))
    .refine((value) => parseHttpUrl(value) !== null, MSG.notHttp)
    .transform(stripTrailingSlashes);

const origin = text.pipe(z.string({ error: MSG.missing })).transform((value, context) => {
  const url = parseHttpUrl(value);
  // `new URL` drops an empty '?' or '#'; the raw text still has them.
  const bare = url !== null && (url.pathname === '/' || url.pathname === '') && !/[?#]/.test(value);
  if (bare) return url.origin;
  context.addIssue({ code: 'custom', message: url ? MSG.notOrigin : MSG.notHttp });
  return z.NEVER;
});

const oneOf = <T extends string>(allowed: readonly [T, ...T[]], fallback: T, message: string) =>
  text.pipe(z.enum(allowed, { error: message }).default(fallback));

const flag = (fallback: boolean) =>
  text.transform((value, context) => {
    const lower = value?.toLowerCase();
    if (lower === undefined) return fallback;
    if (lower === 'true' || lower === '1') return true;
    if (lower === 'false' || lower === '0') return false;
    context.addIssue({ code: 'custom', message: MSG.flag });
    return z.NEVER;
  });

const wholeNumber = (fallback: number) =>
  text
    .pipe(z.string().regex(/^\d+$/, MSG.pollMs).optional())
    .transform((value) => (value === undefined ? fallback : Number(value)))
    .refine(Number.isSafeInteger, MSG.pollMs);

const helpVideos = text.transform((value, context): HelpVideosConfig => {
  if (value === undefined) return { enabled: true, baseUrl: null };
  if (value.toLowerCase() === 'off') return { enabled: false, baseUrl: null };
  if (parseHttpUrl(value)) return { enabled: true, baseUrl: value };
  context.addIssue({ code: 'custom', message: MSG.helpVideos });
  return z.NEVER;
});

const DEFAULT_SUPPORT: SupportContact = { whatsapp: '908502550606', whatsappDisplay: '0850 255 06 06', email: 'destek@tarvona.com.tr' };

/** The build keys in the order their problems are listed. */
const settingsSchema = (production: boolean) =>
  z.object({
    API_URL: address(),
    OMR_API_URL: address(),
    OMR_SOCKET_URL: origin,
    APP_ENV: oneOf(['development', 'production'], production ? 'production' : 'development', MSG.appEnv),
    APP_VERSION: text,
    ROUTER_MODE: oneOf(['browser', 'hash'], 'browser', MSG.routerMode),
    FEATURE_WEB_PUSH: flag(true),
    FEATURE_GOOGLE_SIGN_IN: flag(true),
    FEATURE_SUPPORT_CHAT: flag(true),
    FEATURE_TOUR: flag(true),
    FEATURE_URL_AUTO_LOGIN: flag(true),
    FEATURE_DEV_KIT: flag(false),
    UNREADS_POLL_MS: wholeNumber(60000),
    PUBLIC_SITE_URL: address(DEFAULT_PUBLIC_SITE_URL),
    PARENT_PORTAL_URL: address(DEFAULT_PARENT_PORTAL_URL),
    HELP_VIDEOS_URL: helpVideos,
    STREAM_API_KEY: text,
    DEMO_EMAIL: text,
    DEMO_PASSWORD: text,
    SUPPORT_WHATSAPP: text.pipe(z.string().default(DEFAULT_SUPPORT.whatsapp)).refine((v) => /^\d{10,15}$/.test(v), MSG.whatsapp),
    SUPPORT_WHATSAPP_DISPLAY: text.pipe(z.string().default(DEFAULT_SUPPORT.whatsappDisplay)),
    SUPPORT_EMAIL: text.pipe(z.string().default(DEFAULT_SUPPORT.email)).refine((v) => /^[^\s@<>"?&#/:]+@[^\s@<>"?&#/:]+\.[^\s@<>"?&#/:]+$/.test(v), MSG.email),
  });

export function resolveRuntimeConfig(raw: RawSettings, options: ResolveOptions): RuntimeConfig {
  const schema = settingsSchema(options.production);
  // Every key present, so an absent one takes its default like a blank one.
  const parsed = schema.safeParse(Object.fromEntries(Object.keys(schema.shape).map((key) => [key, raw[key]])));
  if (!parsed.success) {
    const problems = [...new Set(parsed.error.issues.map((issue) => `- ${String(issue.path[0])}: ${issue.message}`))];
    const files = options.envFiles.length > 0 ? options.envFiles.join(', ') : 'ui/env/.env';
    const message = [
      'Ortam yapılandırması geçersiz (src/config/env):',
      ...problems,
      `Değerler derleme kipinin ortam dosyalarından gelir: ${files}.`,
    ].join('\n');
    throw new RuntimeConfigError(message, problems);
  }
  const settings = parsed.data;
  return deepFreeze<RuntimeConfig>({
    apiUrl: settings.API_URL,
    omrApiUrl: settings.OMR_API_URL,
    omrSocketUrl: settings.OMR_SOCKET_URL,
    appEnv: settings.APP_ENV,
    version: settings.APP_VERSION ?? '',
    routerMode: settings.ROUTER_MODE,
    flags: {
      webPush: settings.FEATURE_WEB_PUSH,
      googleSignIn: settings.FEATURE_GOOGLE_SIGN_IN,
      supportChat: settings.FEATURE_SUPPORT_CHAT,
      tour: settings.FEATURE_TOUR,
      urlAutoLogin: settings.FEATURE_URL_AUTO_LOGIN,
      devKit: settings.FEATURE_DEV_KIT,
    },
    unreadsPollMs: settings.UNREADS_POLL_MS,
    publicSiteUrl: settings.PUBLIC_SITE_URL,
    parentPortalUrl: settings.PARENT_PORTAL_URL,
    helpVideos: settings.HELP_VIDEOS_URL,
    streamApiKey: settings.STREAM_API_KEY ?? null,
    demo:
      settings.DEMO_EMAIL !== undefined && settings.DEMO_PASSWORD !== undefined
        ? { email: settings.DEMO_EMAIL, password: settings.DEMO_PASSWORD }
        : null,
    support: { whatsapp: settings.SUPPORT_WHATSAPP, whatsappDisplay: settings.SUPPORT_WHATSAPP_DISPLAY, email: settings.SUPPORT_EMAIL },
  });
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
