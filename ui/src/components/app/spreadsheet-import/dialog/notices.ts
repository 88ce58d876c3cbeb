import { errorToastId, notify } from '@/lib/toast';
import type { WizardNotice } from '../wizard';

/** The wizard's toasts through the panel's one toast region; an error text never stacks up. */
export function showWizardNotice(notice: WizardNotice) {
  const { tone, title, description } = notice;
  if (tone === 'error') notify.error(title, { description, id: notice.id ?? errorToastId(description ?? title) });
  else notify.warning(title, { description, id: notice.id });
}
