import type { PrintOptions } from '../types';
import { openPrintJob } from './print-root';

/** Prints an HTML document inside a shadow root of the print root, so its styles cannot touch the page. */
export async function printHtmlDesktop(html: string, options: PrintOptions = {}): Promise<void> {
  let job: ReturnType<typeof openPrintJob> | null = null;
  try {
    // The sanitiser is only needed once something is printed; keep it out of the start-up bundle.
    const { sanitizeHtml } = await import('@/components/app/html-content/sanitizer');
    const parsed = new DOMParser().parseFromString(await sanitizeHtml(html, 'document'), 'text/html');
    job = openPrintJob(options);
    const shadow = job.root.attachShadow({ mode: 'open' });
    for (const sheet of parsed.querySelectorAll('style, link[rel="stylesheet" i]')) {
      shadow.appendChild(document.importNode(sheet, true));
    }
    const container = document.createElement('div');
    container.setAttribute('data-print-body', '');
    for (const name of ['class', 'style']) {
      const value = parsed.body.getAttribute(name);
      if (value !== null) container.setAttribute(name, value);
    }
    for (const child of parsed.body.childNodes) container.appendChild(document.importNode(child, true));
    shadow.appendChild(container);
    job.print();
  } catch (error) {
    job?.cleanup();
    throw error;
  }
}
