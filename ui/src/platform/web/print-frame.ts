import type { PrintOptions } from '../types';

export const PRINT_CLEANUP_DELAY_MS = 60_000;
const NO_WINDOW = 'Yazdırma penceresi açılamadı.';

function hiddenFrame(): HTMLIFrameElement {
  const frame = document.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  // Printing needs the page's access to the frame and its print dialog, never the document's own scripts.
  frame.setAttribute('sandbox', 'allow-same-origin allow-modals');
  frame.tabIndex = -1;
  Object.assign(frame.style, { position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0' });
  return frame;
}

/** Prints the frame's document once it is ready, then removes the frame after the dialog or the delay. */
function printFrame(frame: HTMLIFrameElement, { documentTitle, pageStyle }: PrintOptions): void {
  const win = frame.contentWindow;
  if (!win) {
    frame.remove();
    throw new Error(NO_WINDOW);
  }
  const doc = win.document;
  if (pageStyle) {
    const style = doc.createElement('style');
    style.textContent = pageStyle;
    doc.head.appendChild(style);
  }
  if (documentTitle) doc.title = documentTitle;
  let removed = false;
  const remove = () => {
    if (removed) return;
    removed = true;
    clearTimeout(timer);
    frame.remove();
  };
  const timer = setTimeout(remove, PRINT_CLEANUP_DELAY_MS);
  win.addEventListener('afterprint', remove, { once: true });
  win.focus();
  win.print();
}

export async function printHtmlWeb(html: string, options: PrintOptions = {}): Promise<void> {
  // A same-origin frame would run the document's scripts with the page's rights.
  const { sanitizeHtml } = await import('@/components/app/html-content/sanitizer');
  const clean = await sanitizeHtml(html, 'document');
  return new Promise((resolve, reject) => {
    const frame = hiddenFrame();
    frame.addEventListener(
      'load',
      () => {
        try {
          printFrame(frame, options);
          resolve();
        } catch (error) {
          reject(error);
        }
      },
      { once: true },
    );
    frame.srcdoc = clean;
    document.body.appendChild(frame);
    if (!frame.contentWindow) {
      frame.remove();
      reject(new Error(NO_WINDOW));
    }
  });
}

/** Prints a copy of `element` in an off-screen frame that carries the page's own style sheets. */
export function printElementWeb(element: HTMLElement, options: PrintOptions = {}): void {
  const frame = hiddenFrame();
  document.body.appendChild(frame);
  const doc = frame.contentDocument;
  if (!doc) {
    frame.remove();
    throw new Error(NO_WINDOW);
  }
  doc.open();
  doc.write('<!doctype html><html><head></head><body></body></html>');
  doc.close();
  for (const sheet of document.querySelectorAll('style, link[rel="stylesheet"]')) {
    doc.head.appendChild(doc.importNode(sheet, true));
  }
  doc.body.appendChild(doc.importNode(element, true));
  printFrame(frame, options);
}
