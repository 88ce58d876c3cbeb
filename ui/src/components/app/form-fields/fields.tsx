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
import { FormField } from './form-field';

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
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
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
    </Wide>
  );
}

export function TextAreaField(props: FieldProps & { rows?: number }) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ invalid, value, ...field }) => (
          <Textarea {...field} rows={props.rows ?? 3} value={(value as string | undefined) ?? ''} aria-invalid={invalid} />
        )}
      />
    </Wide>
  );
}

/** A Turkish phone number: kept as digits, shown as "(5##) ###-####". */
export function PhoneField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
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
    </Wide>
  );
}

export function DateField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ value, onChange, onBlur, id }) => (
          <DateInput
            id={id}
            value={value as string}
            onChange={(next) => {
              onChange(next);
              onBlur();
            }}
          />
        )}
      />
    </Wide>
  );
}

/** Kuruş-exact amounts in tr-TR ("1.234,50"); never negative. */
export function MoneyField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ value, onChange, onBlur, id }) => (
          <MoneyInput
            id={id}
            allowNegative={false}
            value={value as number | null}
            onChange={(next) => {
              onChange(next);
              onBlur();
            }}
          />
        )}
      />
    </Wide>
  );
}

export function NumberField(props: FieldProps & { decimals?: number; grouping?: boolean }) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ value, onChange, onBlur, id }) => (
          <NumberInput
            id={id}
            decimals={props.decimals}
            grouping={props.grouping}
            value={value as number | null}
            onChange={(next) => {
              onChange(next);
              onBlur();
            }}
          />
        )}
      />
    </Wide>
  );
}

export function SelectField(props: FieldProps & { options: readonly SelectOption[]; placeholder?: string; loading?: boolean }) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ value, onChange, onBlur, id }) => (
          <SelectInput
            id={id}
            options={props.options}
            placeholder={props.placeholder}
            loading={props.loading}
            value={value as SelectOption['value'] | null}
            onChange={(next) => {
              onChange(next);
              onBlur();
            }}
          />
        )}
      />
    </Wide>
  );
}

export function SwitchField(props: FieldProps) {
  return (
    <Wide wide={props.wide}>
      <FormField
        name={props.name}
        label={props.label}
        hint={props.hint}
        render={({ id, value, onChange, onBlur, name, ref }) => (
          <Switch id={id} name={name} ref={ref} checked={value === true} onCheckedChange={onChange} onBlur={onBlur} />
        )}
      />
    </Wide>
  );
}
