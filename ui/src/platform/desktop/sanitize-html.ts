import DOMPurify from 'dompurify';

/**
 * Printable HTML with everything active removed. An allow-list sanitiser: a block list of tags and `on*`
 * attributes misses `srcdoc`, `formaction` and obfuscated `javascript:` addresses.
 */
export function sanitizePrintableHtml(html: string): Document {
  const purifier = DOMPurify(window);
  purifier.addHook('uponSanitizeElement', (node, data) => {
    // Style sheets are kept for the print; any other link (prefetch, import, icon) is dropped.
    if (data.tagName === 'link' && (node as Element).getAttribute('rel')?.toLowerCase() !== 'stylesheet') {
      node.parentNode?.removeChild(node);
    }
  });
  const clean = purifier.sanitize(html, {
    WHOLE_DOCUMENT: true,
    ADD_TAGS: ['link'],
    ADD_ATTR: ['rel', 'media'],
    FORBID_TAGS: ['base', 'meta'],
  });
  return new DOMParser().parseFromString(clean, 'text/html');
}
