import type { ReactNode } from 'react';
import { FormField } from '@/components/app/dialogs';
import { DateInput, MoneyInput } from '@/components/app/filters';
import { Input } from '@/components/ui/input';
import { Textarea } from '@/components/ui/textarea';
import { cn } from '@/components/ui/cn';

interface FieldProps {
  name: string;
  label: ReactNode;
  hint?: ReactNode;
  /** Spans both columns of the form grid. */
  wide?: boolean;
}

export const Wide = ({ wide, children }: { wide?: boolean; children: ReactNode }) => (
  <div className={cn('min-w-0', wide && 'sm:col-span-2')}>{children}</div>
);

/** A text input; `keep` filters what may stand in it (digits only, at most n, say). */
export function TextInputField({ keep, inputMode, ...props }: FieldProps & { keep?: (text: string) => string; inputMode?: 'numeric' | 'email' | 'tel' }) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ invalid, value, onChange, ...field }) => (
          <Input
            {...field}
            value={(value as string | undefined) ?? ''}
            onChange={(event) => onChange(keep ? keep(event.target.value) : event.target.value)}
            inputMode={inputMode}
            aria-invalid={invalid}
            autoComplete="off"
          />
        )}
      />
    </Wide>
  );
}

export function TextAreaField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        render={({ invalid, value, ...field }) => <Textarea {...field} rows={3} value={(value as string | undefined) ?? ''} aria-invalid={invalid} />}
      />
    </Wide>
  );
}

export function DateField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        render={({ value, onChange, onBlur, id }) => <DateInput id={id} value={value as string} onChange={(next) => (onChange(next), onBlur())} />}
      />
    </Wide>
  );
}

export function MoneyField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        render={({ value, onChange, onBlur, id }) => (
          <MoneyInput id={id} allowNegative={false} value={value as number | null} onChange={(next) => (onChange(next), onBlur())} />
        )}
      />
    </Wide>
  );
}
