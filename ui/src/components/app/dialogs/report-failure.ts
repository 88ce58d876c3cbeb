import { isApiError } from '@/lib/api';
import { reportError } from '@/lib/query';
import { notify } from '@/lib/toast';

/**
 * A dialog's operation failed and the dialog stays open. An API error is reported through the query layer's
 * rule (one toast per text, silenced and session failures left out), so one that never went through a
 * mutation does not pass in silence; anything else is logged and shown with its own message.
 */
export function reportDialogFailure(error: unknown): void {
  if (isApiError(error)) {
    reportError(error);
    return;
  }
  console.error(error);
  notify.error(error instanceof Error ? error.message : String(error ?? ''));
}
