// Rich text of site documents: the page's DOMPurify with the site's own, narrower allow-list. The result is
// the same in the panel, in tests under jsdom and in the live-site renderer.
import type { Config } from 'dompurify';
// The sanitiser's own files, not the view's index: the live-site renderer runs this without React or CSS.
import { escapeHtml, toPlainText } from '@/components/app/html-content/plain-text';
import { loadSanitizer, type Sanitizer } from '@/components/app/html-content/sanitizer';

const ALIGNABLE = new Set(['P', 'H2', 'H3', 'H4']);
const ALIGNMENTS = new Set(['left', 'right', 'center', 'justify']);
const RENAMED: Record<string, string> = { B: 'strong', I: 'em', H1: 'h2' };

// No scheme, or one of the four; never "//host" or "/\host", which browsers read as another host.
const ALLOWED_URI = /^(?:(?:https?|mailto|tel):|(?![a-z0-9+.-]*:)(?![/\\]{2}))/i;

const CONFIG: Config = {
  ALLOWED_TAGS: ['p', 'br', 'strong', 'b', 'em', 'i', 'u', 's', 'h1', 'h2', 'h3', 'h4', 'ul', 'ol', 'li', 'blockquote', 'a', 'hr'],
  ALLOWED_ATTR: ['href', 'target', 'rel', 'style'],
  ALLOWED_URI_REGEXP: ALLOWED_URI,
  FORBID_CONTENTS: ['script', 'style', 'textarea', 'option', 'noscript', 'iframe', 'object', 'embed', 'template'],
  KEEP_CONTENT: true,
  RETURN_DOM_FRAGMENT: true,
};

function rename(element: Element, tag: string): Element {
  const replacement = element.ownerDocument.createElement(tag);
  for (const attribute of Array.from(element.attributes)) replacement.setAttribute(attribute.name, attribute.value);
  replacement.append(...Array.from(element.childNodes));
  element.replaceWith(replacement);
  return replacement;
}

function keepAlignmentOnly(element: HTMLElement): void {
  const align = ALIGNABLE.has(element.tagName) ? element.style.getPropertyValue('text-align').trim().toLowerCase() : '';
  element.removeAttribute('style');
  if (ALIGNMENTS.has(align)) element.setAttribute('style', `text-align: ${align}`);
}

function fixLinkAttributes(element: Element): void {
  if (element.tagName !== 'A') {
    for (const name of ['href', 'target', 'rel']) element.removeAttribute(name);
    return;
  }
  const blank = element.getAttribute('target') === '_blank';
  element.removeAttribute('target');
  element.removeAttribute('rel');
  if (blank) {
    element.setAttribute('target', '_blank');
    element.setAttribute('rel', 'noopener noreferrer');
  }
}

// Walked by element links, not querySelectorAll: jsdom gives every new document (the sanitiser parses each input
// into one) a selector engine that registers listeners on the window for good, so each call grew the next.
function fixElements(parent: ParentNode): void {
  let found = parent.firstElementChild;
  while (found) {
    const next = found.nextElementSibling;
    const tag = RENAMED[found.tagName];
    const element = tag ? rename(found, tag) : found;
    keepAlignmentOnly(element as HTMLElement);
    fixLinkAttributes(element);
    fixElements(element);
    found = next;
  }
}

/** Cleans with a given sanitiser; without one the text is kept as escaped, inert text. */
export function cleanRichTextWith(sanitizer: Sanitizer, html: string): string {
  if (!sanitizer) return escapeHtml(toPlainText(html));
  const fragment = sanitizer.sanitize(html, CONFIG) as unknown as DocumentFragment;
  fixElements(fragment);
  const holder = fragment.ownerDocument.createElement('div');
  holder.append(fragment);
  return holder.innerHTML.trim();
}

/** Results kept by input, up to `limit` characters of inputs and results; the least recently used go first. */
export function recentResults(limit: number) {
  const kept = new Map<string, string>();
  let chars = 0;
  return {
    get(input: string): string | undefined {
      const result = kept.get(input);
      if (result !== undefined) {
        kept.delete(input);
        kept.set(input, result);
      }
      return result;
    },
    set(input: string, result: string): string {
      chars += input.length + result.length;
      kept.set(input, result);
      for (const [oldest, its] of kept) {
        if (chars <= limit) break;
        kept.delete(oldest);
        chars -= oldest.length + its.length;
      }
      return result;
    },
    clear(): void {
      kept.clear();
      chars = 0;
    },
  };
}

// Documents are validated again on every autosave and drawing, mostly with unchanged rich text: recent results
// are kept, up to a bounded number of characters (enough for the largest page).
const memo = recentResults(8_000_000);

// Text without markup, entities or no-break spaces comes out of the sanitiser as it went in.
// eslint-disable-next-line no-control-regex -- the parser replaces NUL, so such text takes the full path
const PLAIN = /^[^<>&\u00a0\r\u0000]*$/;

let loaded: { value: Sanitizer } | undefined;

/** Loads the sanitiser rich text is cleaned with; documents with rich text validate only after this. */
export async function loadRichTextCleaner(): Promise<void> {
  const value = await loadSanitizer();
  if (loaded?.value !== value) memo.clear();
  loaded = { value };
}

export function cleanRichText(html: string): string {
  if (!loaded) throw new Error('loadRichTextCleaner() must finish before rich text is validated');
  if (loaded.value && PLAIN.test(html)) return html.trim();
  return memo.get(html) ?? memo.set(html, cleanRichTextWith(loaded.value, html));
}
