import type { ReactNode } from 'react';
import { Controller, useFormContext, type ControllerRenderProps, type FieldValues } from 'react-hook-form';
import { Label } from '@/components/ui/label';

export interface FormFieldProps {
  name: string;
  label?: ReactNode;
  hint?: ReactNode;
  /** The input bound to the field; `invalid` marks it for assistive technology. */
  render: (field: ControllerRenderProps<FieldValues, string> & { id: string; invalid: boolean }) => ReactNode;
}

/**
 * One labelled input of the surrounding form, with its validation message under it. The message line keeps its
 * height while empty, so a message coming or going does not move the fields below.
 */
export function FormField({ name, label, hint, render }: FormFieldProps) {
  const { control } = useFormContext();
  const id = `field-${name}`;
  return (
    <Controller
      control={control}
      name={name}
      render={({ field, fieldState }) => (
        <div className="flex flex-col gap-1.5">
          {label !== undefined && <Label htmlFor={id}>{label}</Label>}
          {render({ ...field, id, invalid: fieldState.invalid })}
          <MessageLine error={fieldState.error?.message} hint={hint} />
        </div>
      )}
    />
  );
}

function MessageLine({ error, hint }: { error?: string; hint?: ReactNode }) {
  if (error) {
    return (
      <p className="m-0 min-h-4 text-xs text-destructive" role="alert">
        {error}
      </p>
    );
  }
  if (hint !== undefined) return <p className="m-0 min-h-4 text-xs text-muted-foreground">{hint}</p>;
  return <p aria-hidden className="m-0 min-h-4" data-slot="message-room" />;
}
