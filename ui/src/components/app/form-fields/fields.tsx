import type { ReactNode } from 'react';
import { DateInput } from '@/components/app/filters/date-input';
import { MoneyInput, NumberInput } from '@/components/app/filters/number-inputs';
import type { SelectOption } from '@/components/app/filters/options';
import { SelectInput } from '@/components/app/filters/select-input';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { Switch } from '@/components/ui/switch';
import { Textarea } from '@/components/ui/textarea';
import { formatPhone, normalizePhone } from '@/lib/format';
import { FormField, type FormFieldProps } from './form-field';

export interface FieldProps {
  name: string;
  label: ReactNode;
  hint?: ReactNode;
  /** Spans both columns of a two-column form grid. */
  wide?: boolean;
}

/** A cell of a two-column form grid; `wide` spans both columns. */
export const Wide = ({ wide, children }: { wide?: boolean; children: ReactNode }) => (
  <div className={cn('min-w-0', wide && 'sm:col-span-2')}>{children}</div>
);

/** The field in its grid cell, bound to the surrounding form. */
function Field({ props, render }: { props: FieldProps; render: FormFieldProps['render'] }) {
  return (
    <Wide wide={props.wide}>
      <FormField name={props.name} label={props.label} hint={props.hint} render={render} />
    </Wide>
  );
}

/** Inputs that hand over a finished value: it counts as touched at once, so its message shows. */
const committing = (onChange: (value: unknown) => void, onBlur: () => void) => (value: unknown) => {
  onChange(value);
  onBlur();
};

type TextFieldProps = FieldProps & {
  /** Filters what may stand in the field (digits only, at most n, say). */
  keep?: (text: string) => string;
  inputMode?: 'numeric' | 'email' | 'tel';
  type?: 'text' | 'email' | 'password';
  placeholder?: string;
  autoComplete?: string;
};

export function TextField({ keep, inputMode, type, placeholder, autoComplete = 'off', ...props }: TextFieldProps) {
  return (
    <Field
      props={props}
      render={({ invalid, value, onChange, ...field }) => (
        <Input
          {...field}
          type={type}
          value={(value as string | undefined) ?? ''}
          onChange={(event) => onChange(keep ? keep(event.target.value) : event.target.value)}
          inputMode={inputMode}
          placeholder={placeholder}
          aria-invalid={invalid}
          autoComplete={autoComplete}
        />
      )}
    />
  );
}

export function TextAreaField({ rows = 3, ...props }: FieldProps & { rows?: number }) {
  return (
    <Field
      props={props}
      render={({ invalid, value, ...field }) => <Textarea {...field} rows={rows} value={(value as string | undefined) ?? ''} aria-invalid={invalid} />}
    />
  );
}

/** A Turkish phone number: kept as digits, shown as "(5##) ###-####". */
export function PhoneField(props: FieldProps) {
  return (
    <Field
      props={props}
      render={({ invalid, value, onChange, ...field }) => (
        <Input
          {...field}
          type="tel"
          inputMode="numeric"
          placeholder="(5##) ###-####"
          aria-invalid={invalid}
          value={formatPhone(value)}
          onChange={(event) => onChange(normalizePhone(event.currentTarget.value))}
        />
      )}
    />
  );
}

export function DateField(props: FieldProps) {
  return <Field props={props} render={({ value, onChange, onBlur, id }) => <DateInput id={id} value={value as string} onChange={committing(onChange, onBlur)} />} />;
}

/** Kuruş-exact amounts in tr-TR ("1.234,50"); never negative. */
export function MoneyField(props: FieldProps) {
  return (
    <Field
      props={props}
      render={({ value, onChange, onBlur, id }) => (
        <MoneyInput id={id} allowNegative={false} value={value as number | null} onChange={committing(onChange, onBlur)} />
      )}
    />
  );
}

export function NumberField({ decimals, grouping, ...props }: FieldProps & { decimals?: number; grouping?: boolean }) {
  return (
    <Field
      props={props}
      render={({ value, onChange, onBlur, id }) => (
        <NumberInput id={id} decimals={decimals} grouping={grouping} value={value as number | null} onChange={committing(onChange, onBlur)} />
      )}
    />
  );
}

export function SelectField({ options, placeholder, loading, ...props }: FieldProps & { options: readonly SelectOption[]; placeholder?: string; loading?: boolean }) {
  return (
    <Field
      props={props}
      render={({ value, onChange, onBlur, id }) => (
        <SelectInput
          id={id}
          options={options}
          placeholder={placeholder}
          loading={loading}
          value={value as SelectOption['value'] | null}
          onChange={committing(onChange, onBlur)}
        />
      )}
    />
  );
}

export function SwitchField(props: FieldProps) {
  return (
    <Field
      props={props}
      render={({ id, value, onChange, onBlur, name, ref }) => (
        <Switch id={id} name={name} ref={ref} checked={value === true} onCheckedChange={onChange} onBlur={onBlur} />
      )}
    />
  );
}
