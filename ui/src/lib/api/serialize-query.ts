const KEPT_ESCAPES: Record<string, string> = { '%3A': ':', '%24': '$', '%2C': ',', '%5B': '[', '%5D': ']', '%20': '+' };

const encode = (text: string) =>
  encodeURIComponent(text).replace(/%(?:3A|24|2C|5B|5D|20)/gi, (escape) => KEPT_ESCAPES[escape.toUpperCase()] ?? escape);

function valueText(value: unknown): string {
  if (value instanceof Date) return value.toISOString();
  if (typeof value === 'object' && value !== null) return JSON.stringify(value);
  return String(value);
}

/** The query string the services expect: `key[]` per array element, ISO dates, JSON for objects. */
export function serializeQuery(params?: Record<string, unknown> | URLSearchParams | null): string {
  if (!params) return '';
  if (params instanceof URLSearchParams) return params.toString();
  const pairs: string[] = [];
  for (const [key, value] of Object.entries(params)) {
    if (value === null || value === undefined) continue;
    if (Array.isArray(value)) {
      for (const element of value) pairs.push(`${encode(`${key}[]`)}=${encode(valueText(element))}`);
    } else {
      pairs.push(`${encode(key)}=${encode(valueText(value))}`);
    }
  }
  return pairs.join('&');
}
