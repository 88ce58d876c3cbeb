import { zodResolver } from '@hookform/resolvers/zod';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { FormProvider, useForm, type DefaultValues, type FieldValues, type Resolver, type UseFormReturn } from 'react-hook-form';
import type { z } from 'zod';
import { Button } from '@/components/ui/button';
import { Dialog, DialogBody, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle, type DialogSize } from '@/components/ui/dialog';
import { SheetContent } from '@/components/ui/sheet';
import { Skeleton } from '@/components/ui/skeleton';
import { notify } from '@/lib/toast';
import { isInsideFloatingLayer } from './outside';
import { reportDialogFailure } from './report-failure';

/**
 * What a submit returns to keep the dialog open with its input, with no success message (a confirmation the user
 * declined, say).
 */
export const STAY_OPEN: unique symbol = Symbol('stay open');

export interface FormDialogProps<T extends FieldValues, R = unknown> {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  description?: ReactNode;
  /** Validation of the fields: on leaving a field and on submit. */
  schema?: z.ZodType<T, FieldValues>;
  defaultValues?: DefaultValues<T>;
  /** The record being edited; the form starts from it when given. */
  values?: DefaultValues<T>;
  submitLabel?: string;
  cancelLabel?: string;
  tone?: 'primary' | 'destructive';
  successMessage?: string | ((result: R) => string | undefined);
  onSubmit: (values: T, form: UseFormReturn<T>) => R | typeof STAY_OPEN | Promise<R | typeof STAY_OPEN>;
  /** The record is still loading: a form skeleton stands in for the fields. */
  loading?: boolean;
  size?: Exclude<DialogSize, 'sm'>;
  as?: 'dialog' | 'sheet';
  children: ReactNode | ((form: UseFormReturn<T>) => ReactNode);
}

/**
 * A form in a dialog (or a sheet from the right). The submit runs inside it: while it runs nothing closes it,
 * a failure keeps the input as typed, a success shows the message and closes.
 */
export function FormDialog<T extends FieldValues, R = unknown>(props: FormDialogProps<T, R>) {
  const { open, onOpenChange, title, description, schema, defaultValues, values, onSubmit, loading = false } = props;
  const form = useForm<T>({
    mode: 'onTouched',
    defaultValues,
    resolver: schema ? (zodResolver(schema as never) as unknown as Resolver<T>) : undefined,
  });
  const [submitting, setSubmitting] = useState(false);
  const busy = useRef(false);
  busy.current = submitting;

  const startValues = values ?? defaultValues;
  useEffect(() => {
    if (open) form.reset(startValues);
    // Reset when opened and when the edited record changes, not on every new defaults object.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, values]);

  const submit = form.handleSubmit(async (typed) => {
    setSubmitting(true);
    let result: R | typeof STAY_OPEN;
    try {
      result = await onSubmit(typed, form);
    } catch (error) {
      setSubmitting(false);
      reportDialogFailure(error);
      return;
    }
    setSubmitting(false);
    if (result === STAY_OPEN) return;
    const message = typeof props.successMessage === 'function' ? props.successMessage(result) : props.successMessage;
    if (message) notify.success(message);
    onOpenChange(false);
  });

  const close = (next: boolean) => {
    if (!next && busy.current) return;
    onOpenChange(next);
  };
  const Content = props.as === 'sheet' ? SheetContent : DialogContent;

  return (
    <Dialog open={open} onOpenChange={close}>
      <Content
        size={props.size ?? 'md'}
        hideClose={submitting}
        aria-describedby={description === undefined ? undefined : 'form-dialog-description'}
        onEscapeKeyDown={(event) => submitting && event.preventDefault()}
        onInteractOutside={(event) => {
          if (submitting || isInsideFloatingLayer(event.target)) event.preventDefault();
        }}
      >
        <form className="flex min-h-0 flex-1 flex-col" noValidate onSubmit={(event) => void submit(event)}>
          <DialogHeader>
            <DialogTitle>{title}</DialogTitle>
            {description !== undefined && <DialogDescription id="form-dialog-description">{description}</DialogDescription>}
          </DialogHeader>
          <DialogBody>
            <FormProvider {...form}>
              <fieldset disabled={submitting} className="m-0 flex min-w-0 flex-col gap-4 border-0 p-0">
                {loading ? <FormSkeleton /> : typeof props.children === 'function' ? props.children(form) : props.children}
              </fieldset>
            </FormProvider>
          </DialogBody>
          <DialogFooter>
            <Button variant="outline" disabled={submitting} onClick={() => close(false)}>
              {props.cancelLabel ?? 'Vazgeç'}
            </Button>
            <Button type="submit" variant={props.tone === 'destructive' ? 'destructive' : 'primary'} busy={submitting} disabled={loading}>
              {props.submitLabel ?? 'Kaydet'}
            </Button>
          </DialogFooter>
        </form>
      </Content>
    </Dialog>
  );
}

function FormSkeleton() {
  return (
    <div className="flex flex-col gap-4" aria-label="Yükleniyor..." role="status">
      {[0, 1, 2].map((row) => (
        <div key={row} className="flex flex-col gap-2">
          <Skeleton className="h-4 w-28" />
          <Skeleton className="h-9 w-full" />
        </div>
      ))}
    </div>
  );
}
