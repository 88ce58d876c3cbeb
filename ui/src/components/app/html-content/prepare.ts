import { unescapeAngles } from './plain-text';
import { loadSanitizer, sanitizeWith, type Sanitizer } from './sanitizer';

export interface PrepareOptions {
  /** Turn `&lt;`/`&gt;` back into brackets first (default true): stored HTML often arrives escaped. */
  unescape?: boolean;
}

/** The markup a fragment may show, given the page's sanitiser (or null for the plain-text fallback). */
export function prepareWith(sanitizer: Sanitizer, html: unknown, { unescape = true }: PrepareOptions = {}): string {
  const source = unescape ? unescapeAngles(html) : typeof html === 'string' ? html : '';
  if (!source) return '';
  return sanitizeWith(sanitizer, source);
}

/** Sanitised markup of a fragment, loading the sanitiser on first use. */
export async function prepare(html: unknown, options: PrepareOptions = {}): Promise<string> {
  return prepareWith(await loadSanitizer(), html, options);
}
