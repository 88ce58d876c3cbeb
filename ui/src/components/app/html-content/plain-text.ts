const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** Makes a text safe to place inside markup; null and undefined give the empty text. */
export function escapeHtml(value: string | null | undefined): string {
  if (value == null) return '';
  return String(value).replace(/[&<>"']/g, (ch) => ESCAPES[ch] ?? ch);
}

/** Stored HTML often arrives with its brackets entity-escaped; this turns only those back. */
export function unescapeAngles(value: unknown): string {
  if (typeof value !== 'string') return '';
  return value.replace(/&lt;/g, '<').replace(/&gt;/g, '>');
}

const BLOCK_TAGS =
  'p|div|br|hr|li|ul|ol|h[1-6]|table|thead|tbody|tr|td|th|blockquote|figure|figcaption|section|article|pre';
const BLOCK_TAG = new RegExp(`<\\/?(?:${BLOCK_TAGS})(?:\\s[^>]*)?\\/?>`, 'gi');
const SCRIPT_OR_STYLE = /<(script|style)\b[^>]*>[\s\S]*?<\/\1\s*>/gi;
const COMMENT = /<!--[\s\S]*?-->/g;
const ANY_TAG = /<[^>]*>/g;
const MAX_CODE_POINT = 0x10ffff;

function codePointOrSelf(reference: string, code: number): string {
  return Number.isInteger(code) && code >= 1 && code <= MAX_CODE_POINT ? String.fromCodePoint(code) : reference;
}

function decodeEntities(text: string): string {
  return text
    .replace(/&#(\d+);/g, (ref, digits: string) => codePointOrSelf(ref, Number(digits)))
    .replace(/&#[xX]([0-9a-fA-F]+);/g, (ref, hex: string) => codePointOrSelf(ref, parseInt(hex, 16)))
    .replace(/&nbsp;/g, ' ')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&amp;/g, '&');
}

/** The readable text of an HTML fragment: blocks become spaces, tags go, entities are decoded. */
export function toPlainText(html: unknown): string {
  const source = unescapeAngles(html);
  if (!source) return '';
  const withoutTags = source
    .replace(SCRIPT_OR_STYLE, ' ')
    .replace(COMMENT, ' ')
    .replace(BLOCK_TAG, ' ')
    .replace(ANY_TAG, '');
  return decodeEntities(withoutTags).replace(/\s+/g, ' ').trim();
}
