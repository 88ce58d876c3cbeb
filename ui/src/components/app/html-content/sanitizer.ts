import type { Config, DOMPurify } from 'dompurify';
import { inertSheet, inertStyleAttribute, isOutside } from './inert-styles';
import { escapeHtml, toPlainText } from './plain-text';

/** `content`: a fragment shown inside a screen. `document`: a whole page handed to the printer. */
export type SanitizeProfile = 'content' | 'document';

/** A working sanitiser, or null when fragments must be shown as plain text. */
export type Sanitizer = DOMPurify | null;

// A fragment's own style sheets would restyle the whole panel (and @import loads from anywhere): they go.
const CONTENT_CONFIG: Config = { ADD_TAGS: ['oembed'], ADD_ATTR: ['url', 'target'], FORBID_TAGS: ['style', 'link'] };
// Printed pages keep their head styles and same-origin linked style sheets, made unable to load anything from
// outside (by the hooks below, on the tree being sanitised: a second parse could mutate it); other links go.
const DOCUMENT_CONFIG: Config = { ADD_TAGS: ['oembed', 'link'], ADD_ATTR: ['url', 'target'], WHOLE_DOCUMENT: true };
const PROBE_CONFIG: Config = { ADD_TAGS: ['oembed'], ADD_ATTR: ['url', 'target'] };

export const PROBE_INPUT = '<p>a</p><script>1</script><i onclick="x">b</i>';
export const PROBE_EXPECTED = '<p>a</p><i>b</i>';
export const UNTRUSTED_WARNING =
  'HTML temizleyici bu ortamda doğrulanamadı; HTML içerik düz metin olarak gösterilecek.';

let pending: Promise<Sanitizer> | undefined;
let ready: { value: Sanitizer } | undefined;
const listeners = new Set<() => void>();

async function createSanitizer(): Promise<Sanitizer> {
  if (typeof window === 'undefined') return null;
  const { default: createDOMPurify } = await import('dompurify');
  const purify = createDOMPurify(window);
  if (!purify.isSupported) return null;
  if (purify.sanitize(PROBE_INPUT, PROBE_CONFIG) !== PROBE_EXPECTED) {
    console.warn(UNTRUSTED_WARNING);
    return null;
  }
  purify.addHook('uponSanitizeElement', (node, data, config) => {
    if (data.tagName === 'link') {
      const link = node as Element;
      const sheet = link.getAttribute('rel')?.trim().toLowerCase() === 'stylesheet';
      if (!sheet || isOutside(link.getAttribute('href') ?? '')) node.parentNode?.removeChild(node);
    } else if (data.tagName === 'style' && config.WHOLE_DOCUMENT) {
      node.textContent = inertSheet(node.textContent ?? '');
    }
  });
  purify.addHook('afterSanitizeAttributes', (node, _data, config) => {
    if (config.WHOLE_DOCUMENT && node.nodeType === 1) inertStyleAttribute(node as Element);
    if (node.nodeName === 'A' && (node as Element).getAttribute('target') === '_blank') {
      (node as Element).setAttribute('rel', 'noopener noreferrer');
    }
  });
  return purify;
}

/** The page's one sanitiser, created on first use; a failed load counts as unusable rather than throwing. */
export function loadSanitizer(): Promise<Sanitizer> {
  pending ??= createSanitizer()
    .catch((error: unknown) => {
      console.warn(UNTRUSTED_WARNING, error);
      return null;
    })
    .then((value) => {
      ready = { value };
      listeners.forEach((notify) => notify());
      return value;
    });
  return pending;
}

/** The sanitiser once loaded; undefined while it is still loading or not asked for yet. */
export function loadedSanitizer(): { value: Sanitizer } | undefined {
  return ready;
}

export function subscribeSanitizer(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Sanitises with a known sanitiser; without one the input becomes escaped, inert text. */
export function sanitizeWith(sanitizer: Sanitizer, html: string, profile: SanitizeProfile = 'content'): string {
  if (sanitizer) {
    try {
      if (profile === 'content') return sanitizer.sanitize(html, CONTENT_CONFIG);
      return sanitizer.sanitize(html, DOCUMENT_CONFIG);
    } catch (error) {
      console.warn(UNTRUSTED_WARNING, error);
    }
  }
  return escapeHtml(toPlainText(html));
}

/** Sanitises HTML with the shared allow-list, loading the sanitiser first if needed. */
export async function sanitizeHtml(html: string, profile: SanitizeProfile = 'content'): Promise<string> {
  return sanitizeWith(await loadSanitizer(), html, profile);
}
