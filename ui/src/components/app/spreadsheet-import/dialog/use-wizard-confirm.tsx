import { useEffect, useRef } from 'react';
import { useConfirm, type ConfirmOptions } from '@/components/app/dialogs';
import type { ImportWizard, PendingConfirm } from '../wizard';

function confirmMessage(confirm: PendingConfirm): ConfirmOptions['message'] {
  if (confirm.kind !== 'unmatchedRequired') return confirm.message;
  return (
    <>
      <span className="block">{confirm.message}</span>
      <span className="mt-2 block">{confirm.listTitle}</span>
      <span className="mt-1 block font-medium text-foreground" data-unmatched-fields="">
        {confirm.fields.map((field) => field.label).join(', ')}
      </span>
    </>
  );
}

/**
 * Shows the wizard's pending question in the panel's one confirm dialog. Accepting runs the wizard's answer inside
 * the dialog (so "Gönder" shows its progress there); cancelling tells the wizard.
 */
export function useWizardConfirm(confirm: PendingConfirm | null, wizard: ImportWizard) {
  const ask = useConfirm();
  const shown = useRef<PendingConfirm | null>(null);
  useEffect(() => {
    if (!confirm || shown.current === confirm) return;
    shown.current = confirm;
    void ask({
      title: confirm.title,
      message: confirmMessage(confirm),
      confirmLabel: confirm.confirmLabel,
      cancelLabel: confirm.cancelLabel,
      tone: confirm.tone,
      onConfirm: () => wizard.acceptConfirm(),
    }).then((accepted) => {
      if (!accepted && wizard.getState().confirm === confirm) wizard.cancelConfirm();
    });
  }, [ask, confirm, wizard]);
}
