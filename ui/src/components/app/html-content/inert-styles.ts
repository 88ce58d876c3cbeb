// Style sheets of a printed document stay, but nothing in them may load from elsewhere: no @import, no linked
// sheet of another origin, no url() but data: addresses.

const URL_VALUE = /url\(\s*("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|[^)]*)\s*\)/gi;

function unquoted(value: string): string {
  const v = value.trim();
  return /^["']/.test(v) ? v.slice(1, -1) : v;
}

/** CSS text with its url() values other than data: replaced by `none`. */
export function withoutOutsideUrls(css: string): string {
  return css.replace(URL_VALUE, (whole, value: string) => (/^data:/i.test(unquoted(value).trim()) ? whole : 'none'));
}

const IMPORT_RULE = 3;

/** A style sheet's rules as the browser reads them (escapes resolved, @import dropped), outside urls removed. */
export function inertSheet(css: string): string {
  // A constructed sheet is parsed without being applied, and replaceSync refuses to load @import.
  const sheet = new CSSStyleSheet();
  try {
    sheet.replaceSync(css);
  } catch {
    return '';
  }
  const rules = Array.from(sheet.cssRules).filter((rule) => rule.type !== IMPORT_RULE);
  return withoutOutsideUrls(rules.map((rule) => rule.cssText).join('\n'));
}

/** Whether a linked sheet would come from another origin than the page's. */
export function isOutside(href: string, base = window.location.href): boolean {
  try {
    return new URL(href, base).origin !== new URL(base).origin;
  } catch {
    return true;
  }
}

/** An element's style attribute with outside urls removed (read through the browser, so escapes are resolved). */
export function inertStyleAttribute(element: Element): void {
  const value = element.getAttribute('style');
  if (value === null || !/url|\\/i.test(value)) return;
  const style = (element as HTMLElement).style;
  element.setAttribute('style', style ? withoutOutsideUrls(style.cssText) : '');
}
