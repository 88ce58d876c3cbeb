import { describe, expect, it } from 'vitest';
import { resolveRuntimeConfig, RuntimeConfigError, type RawSettings } from './env';

const BASE: RawSettings = {
  API_URL: 'https://api.example.test/v1',
  OMR_API_URL: 'https://omr.example.test/v1',
  OMR_SOCKET_URL: 'https://omr.example.test',
};
const options = { production: true, envFiles: ['ui/env/.env', 'ui/env/.env.sandbox'] };
const resolve = (overrides: RawSettings) => resolveRuntimeConfig({ ...BASE, ...overrides }, options);

function problemsOf(overrides: RawSettings): string[] {
  try {
    resolve(overrides);
  } catch (error) {
    if (error instanceof RuntimeConfigError) return [...error.problems];
    throw error;
  }
  return [];
}

describe('runtime configuration', () => {
  it('builds a frozen record with defaults, trimmed values and bare origins', () => {
    const config = resolve({ API_URL: '  https://api.example.test/v1///  ', OMR_SOCKET_URL: 'https://omr.example.test/' });
    expect(config).toMatchObject({
      apiUrl: 'https://api.example.test/v1',
      omrSocketUrl: 'https://omr.example.test',
      appEnv: 'production',
      version: '',
      routerMode: 'browser',
      flags: { webPush: true, googleSignIn: true, supportChat: true, tour: true, urlAutoLogin: true, devKit: false },
      unreadsPollMs: 60000,
      helpVideos: { enabled: true, baseUrl: null },
      streamApiKey: null,
      demo: null,
    });
    expect(Object.isFrozen(config)).toBe(true);
    expect(Object.isFrozen(config.flags)).toBe(true);
    expect(resolveRuntimeConfig(BASE, { ...options, production: false }).appEnv).toBe('development');
  });

  it.each([
    [{ API_URL: '' }, '- API_URL: zorunlu değer eksik'],
    [{ API_URL: '   ' }, '- API_URL: zorunlu değer eksik'],
    [{ OMR_API_URL: 'ftp://omr.example.test/v1' }, '- OMR_API_URL: geçerli bir http(s) adresi olmalı'],
    [{ API_URL: 'api.example.test/v1' }, '- API_URL: geçerli bir http(s) adresi olmalı'],
    [{ OMR_SOCKET_URL: 'https://omr.example.test/socket' }, '- OMR_SOCKET_URL: yalın origin olmalı; yol, sorgu ya da çapa içeremez'],
    [{ OMR_SOCKET_URL: 'https://omr.example.test/?x=1' }, '- OMR_SOCKET_URL: yalın origin olmalı; yol, sorgu ya da çapa içeremez'],
    [{ OMR_SOCKET_URL: 'https://omr.example.test#' }, '- OMR_SOCKET_URL: yalın origin olmalı; yol, sorgu ya da çapa içeremez'],
    [{ APP_ENV: 'staging' }, "- APP_ENV: 'development' ya da 'production' olmalı"],
    [{ ROUTER_MODE: 'memory' }, "- ROUTER_MODE: 'browser' ya da 'hash' olmalı"],
    [{ FEATURE_TOUR: 'yes' }, "- FEATURE_TOUR: 'true' ya da 'false' olmalı"],
    [{ UNREADS_POLL_MS: '-5' }, '- UNREADS_POLL_MS: sıfır ya da pozitif tam sayı olmalı'],
    [{ UNREADS_POLL_MS: '1.5' }, '- UNREADS_POLL_MS: sıfır ya da pozitif tam sayı olmalı'],
    [{ HELP_VIDEOS_URL: 'videos' }, "- HELP_VIDEOS_URL: geçerli bir http(s) adresi ya da 'off' olmalı"],
    [{ PUBLIC_SITE_URL: 'mailto:x@y.z' }, '- PUBLIC_SITE_URL: geçerli bir http(s) adresi olmalı'],
    [{ SUPPORT_WHATSAPP: '+90 850 255' }, '- SUPPORT_WHATSAPP: ülke koduyla 10-15 rakam olmalı'],
    [{ SUPPORT_EMAIL: 'destek@tarvona.com.tr?subject=x' }, '- SUPPORT_EMAIL: geçerli bir e-posta adresi olmalı'],
    [{ SUPPORT_EMAIL: 'destek' }, '- SUPPORT_EMAIL: geçerli bir e-posta adresi olmalı'],
  ])('rejects %o', (overrides, line) => {
    expect(problemsOf(overrides)).toEqual([line]);
  });

  it('collects every problem into one message naming the environment files', () => {
    expect(() => resolveRuntimeConfig({ ROUTER_MODE: 'x' }, options)).toThrow(
      [
        'Ortam yapılandırması geçersiz (src/config/env):',
        '- API_URL: zorunlu değer eksik',
        '- OMR_API_URL: zorunlu değer eksik',
        '- OMR_SOCKET_URL: zorunlu değer eksik',
        "- ROUTER_MODE: 'browser' ya da 'hash' olmalı",
        'Değerler derleme kipinin ortam dosyalarından gelir: ui/env/.env, ui/env/.env.sandbox.',
      ].join('\n'),
    );
  });

  it.each([
    ['TRUE', true],
    ['1', true],
    ['False', false],
    ['0', false],
    [true, true],
    ['', true],
  ] as const)('reads the flag %o as %o', (value, expected) => {
    expect(resolve({ FEATURE_WEB_PUSH: value }).flags.webPush).toBe(expected);
  });

  it('reads the remaining settings', () => {
    const config = resolve({
      UNREADS_POLL_MS: '0',
      HELP_VIDEOS_URL: 'OFF',
      DEMO_EMAIL: 'demo@example.test',
      DEMO_PASSWORD: 'x',
      APP_VERSION: ' v2.0.3 ',
      ROUTER_MODE: 'hash',
      PUBLIC_SITE_URL: 'https://site.example.test/',
      SUPPORT_WHATSAPP: '905551112233',
      SUPPORT_WHATSAPP_DISPLAY: '0555 111 22 33',
      SUPPORT_EMAIL: 'yardim@example.test',
    });
    expect(config).toMatchObject({
      support: { whatsapp: '905551112233', whatsappDisplay: '0555 111 22 33', email: 'yardim@example.test' },
      unreadsPollMs: 0,
      helpVideos: { enabled: false, baseUrl: null },
      demo: { email: 'demo@example.test', password: 'x' },
      version: 'v2.0.3',
      routerMode: 'hash',
      publicSiteUrl: 'https://site.example.test',
    });
    expect(resolve({ DEMO_EMAIL: 'demo@example.test' }).demo).toBeNull();
    expect(resolve({ HELP_VIDEOS_URL: 'https://videos.example.test' }).helpVideos).toEqual({
      enabled: true,
      baseUrl: 'https://videos.example.test',
    });
  });
});
