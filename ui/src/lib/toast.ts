import { toast, type ExternalToast } from 'sonner';
import { DEFAULT_ERROR_MESSAGE } from './api/api-error';

/** How long a toast stays, unless the caller says otherwise. */
export const TOAST_DURATION_MS = 3000;
/**
 * Where the one toast region sits and how it is announced; the mounted `<Toaster>` takes these. Top centre: the
 * page's own actions sit at the top right and a dialog's at its bottom right, so a toast covers neither.
 */
export const TOAST_POSITION = 'top-center' as const;
export const TOAST_REGION_LABEL = 'Bildirimler';

export type ToastTone = 'success' | 'error' | 'warning' | 'info';

export interface ToastOptions {
  /** A toast with the id of one still shown replaces it instead of stacking. */
  id?: string;
  duration?: number;
  description?: string;
}

/** The id under which an error text is shown, so one text never stacks up. */
export const errorToastId = (text: string): string => `err:${text}`;

function show(tone: ToastTone, text: string, options: ToastOptions): string | undefined {
  const data: ExternalToast = { duration: options.duration ?? TOAST_DURATION_MS };
  if (options.id !== undefined) data.id = options.id;
  if (options.description !== undefined) data.description = options.description;
  return String(toast[tone](text, data));
}

function shown(tone: Exclude<ToastTone, 'error'>) {
  return (text: string | null | undefined, options: ToastOptions = {}): string | undefined =>
    text == null || text.trim() === '' ? undefined : show(tone, text, options);
}

/** The one toast API of the panel. An empty text shows nothing, except an error, which falls back to the default text. */
export const notify = {
  success: shown('success'),
  warning: shown('warning'),
  info: shown('info'),
  error(text: string | null | undefined, options: ToastOptions = {}): string {
    const message = text == null || text.trim() === '' ? DEFAULT_ERROR_MESSAGE : text;
    return show('error', message, { ...options, id: options.id ?? errorToastId(message) }) as string;
  },
  dismiss(id?: string): void {
    toast.dismiss(id);
  },
};
