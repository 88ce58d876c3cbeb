import { useState } from 'react';
import { Button } from '@/components/ui/button';
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { notify } from '@/lib/toast';
import type { ConfirmRequest } from './confirm-store';
import { isInsideFloatingLayer } from './outside';
import { reportDialogFailure } from './report-failure';
import { RichMessage } from './rich-message';

/** The dialog of one confirm request; `ConfirmDialog` (confirm-host) mounts it while a request is open. */
export default function ConfirmView({ request }: { request: ConfirmRequest }) {
  const { options, settle } = request;
  const [running, setRunning] = useState(false);
  const tone = options.tone ?? 'destructive';

  const accept = async () => {
    setRunning(true);
    try {
      await options.onConfirm?.();
    } catch (error) {
      setRunning(false);
      reportDialogFailure(error);
      return;
    }
    if (options.successMessage) notify.success(options.successMessage);
    settle(true);
  };

  return (
    <Dialog open onOpenChange={(open) => !open && !running && settle(false)}>
      <DialogContent
        size="sm"
        role="alertdialog"
        hideClose={running}
        onEscapeKeyDown={(event) => running && event.preventDefault()}
        onInteractOutside={(event) => {
          if (running || isInsideFloatingLayer(event.target)) event.preventDefault();
        }}
      >
        <DialogHeader>
          <DialogTitle>{options.title}</DialogTitle>
          {options.message !== undefined && (
            <DialogDescription className="[&_strong]:font-semibold [&_strong]:text-foreground">
              <RichMessage message={options.message} />
            </DialogDescription>
          )}
        </DialogHeader>
        <DialogFooter>
          <Button variant="outline" disabled={running} onClick={() => settle(false)}>
            {options.cancelLabel ?? 'Vazgeç'}
          </Button>
          <Button variant={tone === 'destructive' ? 'destructive' : 'primary'} busy={running} onClick={() => void accept()}>
            {running && options.busyLabel ? options.busyLabel : (options.confirmLabel ?? 'Sil')}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
