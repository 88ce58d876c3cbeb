import type { ReactNode } from 'react';

export interface ConfirmOptions {
  title: ReactNode;
  /** The sentence; in a text `**x**` is shown bold (name the object that way). */
  message?: ReactNode;
  confirmLabel?: string;
  /** The confirm button's text while the operation runs ("Arşivleniyor..."). */
  busyLabel?: string;
  cancelLabel?: string;
  tone?: 'destructive' | 'primary';
  /** Runs inside the dialog; a rejection keeps it open. */
  onConfirm?: () => unknown;
  successMessage?: string;
}

export interface ConfirmRequest {
  id: number;
  options: ConfirmOptions;
  settle: (confirmed: boolean) => void;
}

type Listener = () => void;

/** The one confirm of the whole UI: a new request settles the previous one with false. */
export function createConfirmStore() {
  let current: ConfirmRequest | null = null;
  let nextId = 1;
  const listeners = new Set<Listener>();
  const publish = (next: ConfirmRequest | null) => {
    current = next;
    for (const listener of [...listeners]) listener();
  };

  return {
    get: () => current,
    subscribe(listener: Listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    open(options: ConfirmOptions): Promise<boolean> {
      current?.settle(false);
      return new Promise<boolean>((resolve) => {
        const request: ConfirmRequest = {
          id: nextId++,
          options,
          settle(confirmed) {
            if (current === request) publish(null);
            resolve(confirmed);
          },
        };
        publish(request);
      });
    },
  };
}

export const confirmStore = createConfirmStore();
