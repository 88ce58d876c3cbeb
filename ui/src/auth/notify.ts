import { toast } from 'sonner';

/** Toasts of the sign-in flow, through the app's one toaster. One error toast per distinct text. */
export const notify = {
  error: (message: string) => toast.error(message, { id: `err:${message}` }),
  success: (message: string, duration?: number) => toast.success(message, { duration }),
  warning: (message: string, duration?: number) => toast.warning(message, { duration }),
  /** Several rejected requests at once show this one toast. */
  sessionExpired: (message: string) => toast.error(message, { id: 'session-expired' }),
};
