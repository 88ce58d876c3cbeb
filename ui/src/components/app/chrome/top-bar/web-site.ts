const HTTP = /^https?:\/\//i;
const ANY_SCHEME = /^[a-z][a-z0-9+.-]*:/i;
const HOST_AND_PORT = /^[^/:?#]+:\d+(?:[/?#].*)?$/;

const parse = (value: string): URL | null => {
  try {
    return new URL(value);
  } catch {
    return null;
  }
};

/**
 * The institution's web address as something safe to open, or null: http(s) as given, a bare host (with an
 * optional port) gets https, and every other scheme (`javascript:`, `file:`, …) is refused.
 */
export function normalizeWebSite(raw: unknown): string | null {
  if (typeof raw !== 'string') return null;
  const value = raw.trim();
  if (value === '' || /\s/.test(value)) return null;
  if (HTTP.test(value)) return parse(value)?.hostname ? value : null;
  if (ANY_SCHEME.test(value) && !HOST_AND_PORT.test(value)) return null;
  const url = parse(`https://${value}`);
  if (!url || (url.hostname !== 'localhost' && !url.hostname.includes('.'))) return null;
  return url.href;
}
