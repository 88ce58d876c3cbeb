export { HtmlContent, type HtmlContentProps } from './html-content';
export { prepare, prepareWith, type PrepareOptions } from './prepare';
export { escapeHtml, toPlainText, unescapeAngles } from './plain-text';
export { loadSanitizer, sanitizeHtml, type SanitizeProfile, type Sanitizer } from './sanitizer';
export { useSanitizer } from './use-sanitizer';
