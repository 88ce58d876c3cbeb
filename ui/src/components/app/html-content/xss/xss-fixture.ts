// Browser side of the hostile-fragment check: renders fragments through the content view and the desktop print
// path, fires the events inline handlers listen to, and lists whatever active markup is left.
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { printHtmlDesktop } from '@/platform/desktop/print-html';
import { HtmlContent } from '../html-content';
import { loadSanitizer, sanitizeHtml } from '../sanitizer';

const ACTIVE_TAGS = new Set([
  'script', 'iframe', 'frame', 'frameset', 'object', 'embed', 'applet', 'base', 'meta', 'portal', 'handler',
  'animate', 'set', 'use', 'noscript',
]);
const URL_ATTRIBUTES = new Set([
  'href', 'xlink:href', 'src', 'action', 'formaction', 'data', 'background', 'poster', 'lowsrc', 'dynsrc', 'code',
  'codebase', 'values', 'to', 'from', 'by', 'url', 'srcset', 'ping',
]);
const MEDIA_TAGS = new Set(['img', 'video', 'audio', 'source', 'track', 'image']);
const EVENTS = [
  'click', 'dblclick', 'mouseover', 'mouseenter', 'pointerenter', 'focus', 'focusin', 'load', 'error', 'toggle',
  'beforetoggle', 'animationstart', 'submit', 'input', 'change', 'start',
];

function dangerousAddress(tag: string, name: string, value: string): boolean {
  // eslint-disable-next-line no-control-regex -- browsers drop these before reading the scheme
  const address = value.replace(/[\u0000-\u0020\u007f-\u009f]/g, '').toLowerCase();
  if (address.startsWith('javascript:') || address.startsWith('vbscript:')) return true;
  return address.startsWith('data:') && !(MEDIA_TAGS.has(tag) && name !== 'action' && name !== 'formaction');
}

function activeParts(root: ParentNode): string[] {
  const found: string[] = [];
  for (const element of root.querySelectorAll('*')) {
    const tag = element.localName.toLowerCase();
    if (ACTIVE_TAGS.has(tag)) found.push(`<${tag}>`);
    if (tag === 'link' && element.getAttribute('rel')?.toLowerCase() !== 'stylesheet') found.push('<link>');
    for (const { name, value } of element.attributes) {
      const lower = name.toLowerCase();
      if (lower.startsWith('on') || lower === 'srcdoc') found.push(`${tag}[${lower}]`);
      if (URL_ATTRIBUTES.has(lower) && dangerousAddress(tag, lower, value)) found.push(`${tag}[${lower}=${value}]`);
    }
    if (element.shadowRoot) found.push(...activeParts(element.shadowRoot));
  }
  return found;
}

/** What a print root holds: the printed document sits in the root's own shadow root. */
function printRootParts(root: Element): string[] {
  return [...activeParts(root), ...(root.shadowRoot ? activeParts(root.shadowRoot) : [])];
}

function fireEvents(root: ParentNode): void {
  for (const element of root.querySelectorAll('*')) {
    for (const type of EVENTS) element.dispatchEvent(new Event(type, { bubbles: true, cancelable: true }));
  }
}

// Synthetic clicks must not follow links or submit forms; inline handlers still run.
document.addEventListener('click', (event) => event.preventDefault());
document.addEventListener('submit', (event) => event.preventDefault());

const api = {
  async sanitiserWorks(): Promise<boolean> {
    return (await loadSanitizer()) !== null;
  },
  /** What the check finds in each fragment parsed as it is, to show that it would notice a survivor. */
  rawParts(fragments: readonly string[]): string[][] {
    return fragments.map((fragment) => {
      const template = document.createElement('template');
      template.innerHTML = fragment;
      return activeParts(template.content);
    });
  },
  /** Renders every fragment in its own view; returns per fragment what active markup survived. */
  async renderViews(fragments: readonly string[]): Promise<{ found: string[]; html: string }[]> {
    await loadSanitizer();
    const host = document.getElementById('view')!;
    const results = fragments.map((fragment) => {
      const container = document.createElement('section');
      host.appendChild(container);
      flushSync(() => createRoot(container).render(createElement(HtmlContent, { html: fragment })));
      return { found: activeParts(container), html: container.innerHTML };
    });
    fireEvents(host);
    return results;
  },
  /** What the printable-document profile leaves of a fragment, parsed the way the print path parses it. */
  async documentParts(fragment: string): Promise<string[]> {
    const clean = await sanitizeHtml(fragment, 'document');
    return activeParts(new DOMParser().parseFromString(clean, 'text/html'));
  },
  /** Prints one fragment through the desktop adapter (the dialog itself is stubbed) and inspects the print root. */
  async printDocument(fragment: string): Promise<{ found: string[]; printed: boolean }> {
    window.print = () => undefined;
    await printHtmlDesktop(fragment, { documentTitle: 'Belge' });
    const root = document.getElementById('tarvona-print-root');
    const found = root ? printRootParts(root) : [];
    if (root?.shadowRoot) fireEvents(root.shadowRoot);
    window.dispatchEvent(new Event('afterprint'));
    return { found, printed: root !== null };
  },
  /** Renders a fragment and prints it as a document; tells whether the panel's page is still shown. */
  async renderAndPrintStyled(fragment: string): Promise<{ bodyDisplay: string; viewVisible: boolean }> {
    await api.renderViews([fragment]);
    window.print = () => undefined;
    await printHtmlDesktop(`<html><head>${fragment}</head><body><p>Belge</p></body></html>`, { documentTitle: 'Belge' });
    const shown = { bodyDisplay: getComputedStyle(document.body).display, viewVisible: document.getElementById('view')!.offsetHeight > 0 };
    window.dispatchEvent(new Event('afterprint'));
    return shown;
  },
  /** The print check on a fragment put unsanitised where the print path puts its document. */
  rawPrintParts(fragment: string): string[] {
    const root = document.createElement('div');
    root.attachShadow({ mode: 'open' }).innerHTML = fragment;
    return printRootParts(root);
  },
  leftovers(): number {
    return document.querySelectorAll('#tarvona-print-root, #tarvona-print-style').length;
  },
};

declare global {
  interface Window {
    xssFixture: typeof api;
  }
}
window.xssFixture = api;
