import type { PrintOptions } from '../types';
import { PRINT_CLEANUP_DELAY_MS } from '../web/print-frame';

export const PRINT_ROOT_ID = 'tarvona-print-root';
export const PRINT_STYLE_ID = 'tarvona-print-style';

const PRINT_RULES = `#${PRINT_ROOT_ID} { display: none !important; }
@media print {
  html, body { display: block !important; height: auto !important; overflow: visible !important; background: #fff !important; }
  body > :not(#${PRINT_ROOT_ID}) { display: none !important; }
  #${PRINT_ROOT_ID} { display: block !important; }
}`;

export interface PrintJob {
  root: HTMLElement;
  /** Opens the print dialog; the job cleans itself up after printing or after the delay. */
  print(): void;
  cleanup(): void;
}

let pending: PrintJob | null = null;

/**
 * The shell prints the whole web view, so a print job makes the page show only its own root while printing.
 * At most one job exists: a new one first cleans up the pending one.
 */
export function openPrintJob({ documentTitle, pageStyle }: PrintOptions = {}): PrintJob {
  pending?.cleanup();
  const style = document.createElement('style');
  style.id = PRINT_STYLE_ID;
  style.textContent = `${PRINT_RULES}\n${pageStyle ?? ''}`;
  document.head.appendChild(style);
  const root = document.createElement('div');
  root.id = PRINT_ROOT_ID;
  document.body.appendChild(root);
  const previousTitle = document.title;
  if (documentTitle) document.title = documentTitle;

  let timer: ReturnType<typeof setTimeout> | undefined;
  const onAfterPrint = () => job.cleanup();
  const job: PrintJob = {
    root,
    cleanup() {
      if (pending !== job) return;
      pending = null;
      window.removeEventListener('afterprint', onAfterPrint);
      clearTimeout(timer);
      root.remove();
      style.remove();
      if (documentTitle && document.title === documentTitle) document.title = previousTitle;
    },
    print() {
      window.addEventListener('afterprint', onAfterPrint, { once: true });
      timer = setTimeout(() => job.cleanup(), PRINT_CLEANUP_DELAY_MS);
      try {
        window.print();
      } catch (error) {
        job.cleanup();
        throw error;
      }
    },
  };
  pending = job;
  return job;
}

/** Deep copy of an element with the pixels of its canvases, which cloning alone leaves blank. */
export function cloneForPrint(source: HTMLElement): HTMLElement {
  const clone = source.cloneNode(true) as HTMLElement;
  const from = source.querySelectorAll('canvas');
  const to = clone.querySelectorAll('canvas');
  from.forEach((canvas, index) => {
    try {
      to[index]?.getContext('2d')?.drawImage(canvas, 0, 0);
    } catch {
      // A tainted or unsupported canvas prints empty.
    }
  });
  return clone;
}

export function printElementDesktop(element: HTMLElement, options: PrintOptions = {}): void {
  const job = openPrintJob(options);
  job.root.appendChild(cloneForPrint(element));
  job.print();
}
