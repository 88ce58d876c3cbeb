import { isBrowserScheme, isHandoffScheme } from '../address';

interface LinkActions {
  openExternal(address: string): void;
  /** Loads an address in the current page (the desktop has no second window). */
  navigate(address: string): void;
}

function anchorOf(event: Event): HTMLAnchorElement | null {
  let node: Node | null = (event.composedPath()[0] as Node | undefined) ?? (event.target as Node | null);
  while (node) {
    if (node instanceof Element && node.localName === 'a' && node.hasAttribute('href')) return node as HTMLAnchorElement;
    node = node instanceof ShadowRoot ? node.host : node.parentNode;
  }
  return null;
}

/** Decides one click on a link; returns whether the page's default was replaced. */
export function handleLinkClick(event: MouseEvent, actions: LinkActions, pageHref: string): boolean {
  if (event.defaultPrevented) return false;
  const anchor = anchorOf(event);
  if (!anchor) return false;
  let url: URL;
  try {
    url = new URL(anchor.getAttribute('href') ?? '', pageHref);
  } catch {
    return false;
  }
  const blank = anchor.target === '_blank';
  if (isHandoffScheme(url.protocol) || (isBrowserScheme(url.protocol) && url.origin !== new URL(pageHref).origin)) {
    event.preventDefault();
    actions.openExternal(url.href);
    return true;
  }
  if (!blank) return false;
  event.preventDefault();
  actions.navigate(url.href);
  return true;
}

let uninstall: (() => void) | null = null;

/**
 * Routes link clicks (middle clicks too) so nothing tries to open a second window or leave the app. A second
 * installation replaces the first, so a click is never handled twice.
 */
export function installLinkInterception(doc: Document, actions: LinkActions): void {
  uninstall?.();
  const listener = (event: Event) => handleLinkClick(event as MouseEvent, actions, doc.location?.href ?? doc.URL);
  doc.addEventListener('click', listener);
  doc.addEventListener('auxclick', listener);
  uninstall = () => {
    doc.removeEventListener('click', listener);
    doc.removeEventListener('auxclick', listener);
  };
}
