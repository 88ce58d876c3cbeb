/** How an address leaves the UI: handed to the system (mail, phone, messages) or opened in a browser. */
export type ExternalKind = 'handoff' | 'browser';

export interface ExternalTarget {
  kind: ExternalKind;
  url: URL;
}

const SCHEME_OR_NETWORK_PATH = /^(?:[a-z][a-z0-9+.-]*:|\/\/)/i;
const HANDOFF_SCHEMES = new Set(['mailto:', 'tel:', 'sms:']);
const BROWSER_SCHEMES = new Set(['http:', 'https:']);

export const isHandoffScheme = (protocol: string) => HANDOFF_SCHEMES.has(protocol);
export const isBrowserScheme = (protocol: string) => BROWSER_SCHEMES.has(protocol);

/** An absolute http(s) address as text (a stored document, say), or null for anything else. */
export function browserHref(address: unknown): string | null {
  if (typeof address !== 'string') return null;
  try {
    const url = new URL(address.trim());
    return isBrowserScheme(url.protocol) ? url.href : null;
  } catch {
    return null;
  }
}

/** Classifies an address for opening outside; warns (under `label`) and yields null for what must not leave. */
export function classifyExternal(address: string, base: string, label = 'platform.openExternal'): ExternalTarget | null {
  const trimmed = address.trim();
  if (!SCHEME_OR_NETWORK_PATH.test(trimmed)) {
    console.warn(
      `${label}: göreli yol açılmaz (hash kipinde sunucu yoluna gider); uygulama içi yol için platform.openInternal kullanın.`,
    );
    return null;
  }
  let url: URL;
  try {
    url = new URL(trimmed, base);
  } catch {
    console.warn(`${label}: geçersiz adres yok sayıldı.`);
    return null;
  }
  if (isHandoffScheme(url.protocol)) return { kind: 'handoff', url };
  if (isBrowserScheme(url.protocol)) return { kind: 'browser', url };
  console.warn(`${label}: '${url.protocol}' şeması desteklenmiyor.`);
  return null;
}

/**
 * Where `downloadUrl` may fetch itself: blob and data addresses and the page's own origin. Anything else goes to
 * `openExternal` (returned `null` after that); an unparsable address only warns.
 */
export function localDownload(address: string, openExternal: (href: string) => void): URL | null {
  let url: URL;
  try {
    url = new URL(address, window.location.href);
  } catch {
    console.warn('platform.downloadUrl: geçersiz adres yok sayıldı.');
    return null;
  }
  if (url.protocol !== 'blob:' && url.protocol !== 'data:' && url.origin !== window.location.origin) {
    openExternal(url.href);
    return null;
  }
  return url;
}

/** The name a downloaded address suggests: its last non-empty path segment, else "dosya". */
export function fileNameFromAddress(url: URL): string {
  if (url.protocol === 'blob:' || url.protocol === 'data:') return DEFAULT_FILE_NAME;
  const segment = url.pathname.split('/').filter(Boolean).pop();
  if (!segment) return DEFAULT_FILE_NAME;
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

export const DEFAULT_FILE_NAME = 'dosya';
