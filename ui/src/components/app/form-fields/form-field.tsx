import type { ReactNode } from 'react';
import { Controller, useFormContext, type ControllerRenderProps, type FieldValues } from 'react-hook-form';
import { Label } from '@/components/ui/label';

export interface FormFieldProps {
  name: string;
  label?: ReactNode;
  hint?: ReactNode;
  /** The input bound to the field; `invalid` marks it for assistive technology. */
  render: (field: ControllerRenderProps<FieldValues, string> & { id: string; invalid: boolean; 'aria-describedby'?: string }) => ReactNode;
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
      render={({ field, fieldState }) => {
        const error = fieldState.error?.message;
        const described = error || hint !== undefined ? `${id}-message` : undefined;
        return (
          <div className="flex flex-col gap-1.5">
            {label !== undefined && <Label htmlFor={id}>{label}</Label>}
            {render({ ...field, id, invalid: fieldState.invalid, 'aria-describedby': described })}
            <MessageLine id={`${id}-message`} error={error} hint={hint} />
          </div>
        );
      }}
    />
  );
}

function MessageLine({ id, error, hint }: { id: string; error?: string; hint?: ReactNode }) {
  if (error) {
    return (
      <p id={id} className="m-0 min-h-4 text-xs text-destructive" role="alert">
        {error}
      </p>
    );
  }
  if (hint !== undefined) return <p id={id} className="m-0 min-h-4 text-xs text-muted-foreground">{hint}</p>;
  return <p aria-hidden className="m-0 min-h-4" data-slot="message-room" />;
}
