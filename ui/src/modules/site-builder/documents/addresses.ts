// Page addresses: validity, the reserved ones, slugs from titles and typed addresses, copy suggestions.

export const MAX_PAGE_PATH = 200;
const MAX_SLUG = 80;
const SEGMENT = '[a-z0-9]+(?:[-_][a-z0-9]+)*';
const PAGE_PATH = new RegExp(`^/(?:${SEGMENT}(?:/${SEGMENT})*)?$`);

const RESERVED = [
  '/api', '/s', '/x', '/_next', '/duyuru', '/duyurular_', '/templates', '/mock', '/sitemap.xml', '/robots.txt',
  '/sw.js', '/service-worker.js', '/favicon.ico', '/manifest.webmanifest',
];

export function isValidPagePath(path: string): boolean {
  return path.length <= MAX_PAGE_PATH && PAGE_PATH.test(path);
}

/**
 * An entry reserves itself and everything below it ("/s" takes "/s/x", not "/sinav"); an entry ending in "_"
 * is a plain prefix ("/duyurular_" takes "/duyurular_2025").
 */
export function isReservedPagePath(path: string): boolean {
  // The entries are ASCII: "/API" must not turn into a dotless ı.
  const lower = path.toLowerCase();
  return RESERVED.some((entry) =>
    entry.endsWith('_') ? lower.startsWith(entry) : lower === entry || lower.startsWith(`${entry}/`),
  );
}

const FOLDS: Record<string, string> = { ç: 'c', ğ: 'g', ı: 'i', ö: 'o', ş: 's', ü: 'u', â: 'a', î: 'i', û: 'u' };

/** Lower case the Turkish way with ç, ğ, ı, ö, ş, ü (and circumflexes) folded and other marks dropped. */
export function foldTurkish(value: string): string {
  return value
    .toLocaleLowerCase('tr-TR')
    .replace(/[çğıöşüâîû]/g, (ch) => FOLDS[ch] ?? ch)
    .normalize('NFD')
    .replace(/\p{M}/gu, '');
}

function slugPart(value: string): string {
  return foldTurkish(value.trim())
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, MAX_SLUG)
    .replace(/-+$/, '');
}

/** The address a page title suggests: "/" when nothing of the title is left. */
export function slugFromTitle(title: string): string {
  return `/${slugPart(title)}`;
}

/** A typed address in the shape of the rule: each segment and each "_" part slugified, empty parts dropped. */
export function normalizePagePath(typed: string): string {
  const value = typed.trim();
  if (value === '' || value === '/') return '/';
  const segments = value
    .split('/')
    .map((segment) =>
      segment
        .split('_')
        .map(slugPart)
        .filter(Boolean)
        .join('_'),
    )
    .filter(Boolean);
  return `/${segments.join('/')}`;
}

/** Up to five free-looking addresses for a copy of a page, valid ones only. */
export function copySlugSuggestions(slug: string): string[] {
  const base = slug === '/' ? '/ana-sayfa' : slug;
  return [`${base}-kopya`, ...[2, 3, 4, 5].map((n) => `${base}-kopya-${n}`)].filter(
    (candidate) => isValidPagePath(candidate) && !isReservedPagePath(candidate),
  );
}
