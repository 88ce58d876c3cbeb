import { ArrowLeft, ArrowRight, Check, X } from 'lucide-react';
import { Dialog as DialogPrimitive } from 'radix-ui';
import { useEffect } from 'react';
import { Button } from '@/components/ui/button';
import { DialogOverlay, DialogTitle } from '@/components/ui/dialog';
import { stepTitle, useImportWizard, type ImportDialogProps } from '../wizard';
import { HeaderStep } from './header-step';
import { MatchStep } from './match-step';
import { showWizardNotice } from './notices';
import { StepBar } from './step-bar';
import { UploadStep } from './upload-step';
import { useWizardConfirm } from './use-wizard-confirm';
import { ValidateStep } from './validate-step';

/**
 * The full-screen import of a spreadsheet in four steps. Calls `onSubmit(result, file)` once at the end and
 * `onClose` when that succeeded or the user closed the flow.
 */
export function ImportDialog({ open, ...options }: ImportDialogProps) {
  const { state, wizard } = useImportWizard({ ...options, notify: showWizardNotice });
  useWizardConfirm(state.confirm, wizard);
  // A dialog shut from outside starts afresh next time.
  useEffect(() => {
    if (!open) wizard.reset();
  }, [open, wizard]);

  const t = wizard.texts;
  const { step } = state;
  const busy = state.reading || state.submitting;
  const last = step === 'validate';

  return (
    <DialogPrimitive.Root open={open}>
      <DialogPrimitive.Portal>
        <DialogOverlay />
        <DialogPrimitive.Content
          aria-describedby={undefined}
          className="fixed inset-0 z-50 flex flex-col bg-background text-foreground outline-none"
          onEscapeKeyDown={(event) => event.preventDefault()}
          onInteractOutside={(event) => event.preventDefault()}
          data-import-dialog=""
          data-step={step}
        >
          <header className="flex items-center gap-4 border-b border-border px-4 py-3 sm:px-6">
            <div className="flex min-w-0 flex-1 flex-col gap-2 lg:flex-row lg:items-center lg:justify-between">
              <DialogTitle className="sr-only truncate text-lg md:not-sr-only">{stepTitle(step, t)}</DialogTitle>
              <StepBar step={step} texts={t} canGoBack={!busy} onGoTo={(to) => wizard.goTo(to)} />
            </div>
            <Button variant="ghost" size="icon" aria-label="Kapat" disabled={state.submitting} onClick={() => wizard.requestClose()}>
              <X aria-hidden />
            </Button>
          </header>

          <div className="flex min-h-0 flex-1 flex-col overflow-y-auto px-4 py-4 sm:px-6">
            {step === 'upload' && <UploadStep state={state} wizard={wizard} fields={options.fields} />}
            {step === 'header' && <HeaderStep state={state} wizard={wizard} />}
            {step === 'match' && <MatchStep state={state} wizard={wizard} fields={options.fields} />}
            {step === 'validate' && <ValidateStep state={state} wizard={wizard} fields={options.fields} />}
          </div>

          <footer className="flex items-center justify-between gap-2 border-t border-border px-4 py-3 sm:px-6">
            <div>
              {step !== 'upload' && (
                <Button variant="outline" disabled={busy} onClick={() => wizard.back()}>
                  <ArrowLeft aria-hidden />
                  {t.back}
                </Button>
              )}
            </div>
            <Button busy={busy} onClick={() => void wizard.next()}>
              {last ? t.finish : t.next}
              {last ? <Check aria-hidden /> : <ArrowRight aria-hidden />}
            </Button>
          </footer>
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}
