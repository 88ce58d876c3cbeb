import { runtimeConfig } from '@/config/env';

export interface HelpVideo {
  slug: string;
  title: string;
  summary: string;
  category: string;
  durationSeconds: number;
  order: number;
  status: string;
  routes: readonly string[];
}

export interface HelpVideoCatalogue {
  baseUrl: string;
  videos: readonly HelpVideo[];
}

const EMPTY: HelpVideoCatalogue = { baseUrl: '', videos: [] };

const isVideo = (value: unknown): value is HelpVideo => {
  const video = value as Partial<HelpVideo> | null;
  return (
    typeof video === 'object' && video !== null && typeof video.slug === 'string' && video.slug !== '' &&
    typeof video.title === 'string' && Array.isArray(video.routes)
  );
};

/** Only finished videos count; anything malformed is left out rather than breaking the header. */
export function parseCatalogue(value: unknown): HelpVideoCatalogue {
  if (typeof value !== 'object' || value === null) return EMPTY;
  const { baseUrl, videos } = value as { baseUrl?: unknown; videos?: unknown };
  if (!Array.isArray(videos)) return EMPTY;
  return {
    baseUrl: typeof baseUrl === 'string' ? baseUrl.replace(/\/+$/, '') : '',
    videos: videos
      .filter(isVideo)
      .filter((video) => video.status === 'ready')
      .map((video) => ({ ...video, routes: video.routes.filter((route): route is string => typeof route === 'string') })),
  };
}

const segmentsOf = (path: string) => path.split(/[?#]/, 1)[0]!.split('/').filter(Boolean);

/** How well a route pattern fits the path: literal segments weigh most, then length, then no wildcard. */
export function routeScore(pattern: string, path: string): number {
  let parts = segmentsOf(pattern);
  const given = segmentsOf(path);
  const wildcard = parts[parts.length - 1] === '*';
  if (wildcard) parts = parts.slice(0, -1);
  if (wildcard ? given.length < parts.length : given.length !== parts.length) return -1;
  let literals = 0;
  for (let i = 0; i < parts.length; i += 1) {
    if (parts[i]!.startsWith(':')) continue;
    if (parts[i] !== given[i]) return -1;
    literals += 1;
  }
  return 10_000 * literals + 10 * parts.length + (wildcard ? 0 : 1);
}

/** The video whose routes fit the path best; the first wins a tie. */
export function videoForPath(videos: readonly HelpVideo[], path: string): HelpVideo | null {
  let best: HelpVideo | null = null;
  let bestScore = -1;
  for (const video of videos) {
    for (const route of video.routes) {
      const score = routeScore(route, path);
      if (score > bestScore) {
        bestScore = score;
        best = video;
      }
    }
  }
  return best;
}

export interface VideoSources {
  video: string;
  captions: string;
  poster: string;
}

export function videoSources(video: HelpVideo, catalogueBase: string, configuredBase: string | null): VideoSources {
  const base = (configuredBase ?? catalogueBase).replace(/\/+$/, '');
  const root = `${base}/${encodeURIComponent(video.slug)}/${encodeURIComponent(video.slug)}`;
  return { video: `${root}.mp4`, captions: `${root}.vtt`, poster: `${root}.poster.webp` };
}

/** "m:ss", or "h:mm:ss" from one hour. */
export function formatDuration(totalSeconds: number): string {
  const seconds = Math.max(0, Math.floor(totalSeconds));
  const h = Math.floor(seconds / 3600);
  const m = Math.floor((seconds % 3600) / 60);
  const s = String(seconds % 60).padStart(2, '0');
  return h > 0 ? `${h}:${String(m).padStart(2, '0')}:${s}` : `${m}:${s}`;
}

let loading: Promise<HelpVideoCatalogue> | null = null;

/** Parsed once for every caller; off in the configuration or unreadable means no videos. */
export function loadHelpVideos(): Promise<HelpVideoCatalogue> {
  if (!runtimeConfig().helpVideos.enabled) return Promise.resolve(EMPTY);
  loading ??= import('./catalogue.json').then(
    (module) => parseCatalogue(module.default),
    () => EMPTY,
  );
  return loading;
}
