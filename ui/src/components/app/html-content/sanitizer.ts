import type { Config, DOMPurify } from 'dompurify';
import { escapeHtml, toPlainText } from './plain-text';

/** `content`: a fragment shown inside a screen. `document`: a whole page handed to the printer. */
export type SanitizeProfile = 'content' | 'document';

/** A working sanitiser, or null when fragments must be shown as plain text. */
export type Sanitizer = DOMPurify | null;

const CONTENT_CONFIG: Config = { ADD_TAGS: ['oembed'], ADD_ATTR: ['url', 'target'] };
// Printed pages keep their head styles and linked style sheets; links of any other kind are dropped by a hook.
const DOCUMENT_CONFIG: Config = { ...CONTENT_CONFIG, ADD_TAGS: ['oembed', 'link'], WHOLE_DOCUMENT: true };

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
  if (purify.sanitize(PROBE_INPUT, CONTENT_CONFIG) !== PROBE_EXPECTED) {
    console.warn(UNTRUSTED_WARNING);
    return null;
  }
  purify.addHook('uponSanitizeElement', (node, data) => {
    if (data.tagName === 'link' && (node as Element).getAttribute('rel')?.trim().toLowerCase() !== 'stylesheet') {
      node.parentNode?.removeChild(node);
    }
  });
  purify.addHook('afterSanitizeAttributes', (node) => {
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
      return sanitizer.sanitize(html, profile === 'document' ? DOCUMENT_CONFIG : CONTENT_CONFIG);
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
