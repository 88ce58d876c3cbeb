export { HtmlContent, type HtmlContentProps } from './html-content';
export { prepare, type PrepareOptions } from './prepare';
export { escapeHtml, toPlainText, unescapeAngles } from './plain-text';
export { loadSanitizer, sanitizeHtml, type SanitizeProfile, type Sanitizer } from './sanitizer';
