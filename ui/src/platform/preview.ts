import type { PreviewOptions } from './types';

export interface PreviewRequest extends PreviewOptions {
  html: string;
}

type Listener = (request: PreviewRequest | null) => void;

let current: PreviewRequest | null = null;
const listeners = new Set<Listener>();

const publish = (next: PreviewRequest | null) => {
  current = next;
  for (const listener of [...listeners]) listener(next);
};

/** The one preview dialog's content: a new request replaces the shown one. */
export const previewState = {
  get: () => current,
  open: (html: string, options: PreviewOptions = {}) => publish({ printable: true, ...options, html }),
  close: () => publish(null),
  subscribe(listener: Listener) {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
};
