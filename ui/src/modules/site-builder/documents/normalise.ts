// What the editors apply to a field when it loses focus: numbers, anchors and video addresses.
import { foldTurkish } from './addresses';

/** Digits with the country code: 05… gets a 9, 5… gets 90, otherwise leading zeros go; at most 15 digits. */
export function normalizeWhatsapp(typed: string): string {
  const digits = typed.replace(/\D/g, '');
  if (digits.length === 11 && digits.startsWith('0')) return `9${digits}`;
  if (digits.length === 10 && digits.startsWith('5')) return `90${digits}`;
  return digits.replace(/^0+/, '').slice(0, 15);
}

/** A leading + when typed, then the digits, at most 15 of them. */
export function normalizePhone(typed: string): string {
  const plus = typed.trim().startsWith('+') ? '+' : '';
  return plus + typed.replace(/\D/g, '').slice(0, 15);
}

/** A section anchor from what was typed; null when nothing usable is left. */
export function normalizeAnchor(typed: string): string | null {
  const anchor = foldTurkish(typed)
    .replace(/[^a-z0-9-]+/g, '-')
    .replace(/-{2,}/g, '-')
    .replace(/^[^a-z]+/, '')
    .slice(0, 48);
  return anchor === '' ? null : anchor;
}

const YOUTUBE_HOSTS = new Set(['youtube.com', 'www.youtube.com', 'm.youtube.com', 'youtube-nocookie.com', 'www.youtube-nocookie.com']);
const YOUTUBE_PATH = /^\/(?:embed|shorts|live)\/([A-Za-z0-9_-]{11})(?:[/?#]|$)/;
const YOUTUBE_ID = /^[A-Za-z0-9_-]{11}$/;
const VIMEO_ID = /^[0-9]{6,12}$/;

function youtubeId(url: URL): string | null {
  const host = url.hostname.toLowerCase();
  if (host === 'youtu.be') {
    const id = url.pathname.slice(1).split('/')[0] ?? '';
    return YOUTUBE_ID.test(id) ? id : null;
  }
  if (!YOUTUBE_HOSTS.has(host)) return null;
  if (url.pathname === '/watch') {
    const id = url.searchParams.get('v') ?? '';
    return YOUTUBE_ID.test(id) ? id : null;
  }
  return YOUTUBE_PATH.exec(url.pathname)?.[1] ?? null;
}

function vimeoId(url: URL): string | null {
  const host = url.hostname.toLowerCase();
  if (host !== 'vimeo.com' && host !== 'www.vimeo.com' && host !== 'player.vimeo.com') return null;
  const id = url.pathname.split('/').find((part) => VIMEO_ID.test(part));
  return id ?? null;
}

/** The video id in a pasted address, or the trimmed text when it is no known address. */
export function parseVideoInput(typed: string): string {
  const text = typed.trim();
  let url: URL;
  try {
    url = new URL(/^[a-z]+:\/\//i.test(text) ? text : `https://${text}`);
  } catch {
    return text;
  }
  return youtubeId(url) ?? vimeoId(url) ?? text;
}

export type VideoProvider = 'youtube' | 'vimeo';

/** The provider an id implies: 6–12 digits are Vimeo, 11 id characters YouTube, else unchanged. */
export function resolveVideoProvider(videoId: string, provider: VideoProvider): VideoProvider {
  if (VIMEO_ID.test(videoId)) return 'vimeo';
  if (YOUTUBE_ID.test(videoId)) return 'youtube';
  return provider;
}
