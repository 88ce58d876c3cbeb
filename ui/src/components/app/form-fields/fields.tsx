import { useState, type ReactNode } from 'react';
import { DateInput } from '@/components/app/filters/date-input';
import { MoneyInput, NumberInput } from '@/components/app/filters/number-inputs';
import type { SelectOption } from '@/components/app/filters/options';
import { SelectInput } from '@/components/app/filters/select-input';
import { cn } from '@/components/ui/cn';
import { Input } from '@/components/ui/input';
import { Switch } from '@/components/ui/switch';
import { Textarea } from '@/components/ui/textarea';
import { formatPhone, normalizePhone } from '@/lib/format';
import { CodeInput } from './code-input';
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
  /** How the kept value is shown (a phone number grouped, say). */
  show?: (value: string) => string;
  inputMode?: 'numeric' | 'email' | 'tel';
  type?: 'text' | 'email' | 'password' | 'tel';
  placeholder?: string;
  autoComplete?: string;
  autoFocus?: boolean;
  maxLength?: number;
  /** Shown and sent, never typed into (a value the record takes from elsewhere). */
  readOnly?: boolean;
};

export function TextField({ keep, show, inputMode, type, placeholder, autoComplete = 'off', autoFocus, maxLength, readOnly, ...props }: TextFieldProps) {
  return (
    <Field
      props={props}
      render={({ invalid, value, onChange, ...field }) => {
        const text = (value as string | undefined) ?? '';
        return (
          <Input
            {...field}
            type={type}
            value={show ? show(text) : text}
            onChange={(event) => onChange(keep ? keep(event.target.value) : event.target.value)}
            inputMode={inputMode}
            placeholder={placeholder}
            aria-invalid={invalid}
            autoComplete={autoComplete}
            autoFocus={autoFocus}
            maxLength={maxLength}
            readOnly={readOnly}
          />
        );
      }}
    />
  );
}

/** A password with a show/hide toggle. */
export function PasswordField({ autoComplete, ...props }: FieldProps & { autoComplete: 'current-password' | 'new-password' }) {
  const [visible, setVisible] = useState(false);
  return (
    <Field
      props={props}
      render={({ invalid, value, ...field }) => (
        <div className="relative">
          <Input
            {...field}
            type={visible ? 'text' : 'password'}
            value={(value as string | undefined) ?? ''}
            aria-invalid={invalid}
            autoComplete={autoComplete}
            className="pr-16"
          />
          <button
            type="button"
            className="absolute top-1/2 right-1.5 -translate-y-1/2 cursor-pointer rounded px-2 py-1 text-xs text-muted-foreground"
            onClick={() => setVisible((shown) => !shown)}
            aria-pressed={visible}
          >
            {visible ? 'Gizle' : 'Göster'}
          </button>
        </div>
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
export const PhoneField = (props: FieldProps) => (
  <TextField {...props} type="tel" inputMode="numeric" placeholder="(5##) ###-####" keep={normalizePhone} show={formatPhone} />
);

/** A code of separate boxes (an e-mailed or SMS code). */
export function CodeField({ label, autoFocus, ...props }: FieldProps & { label: string; autoFocus?: boolean }) {
  return (
    <Field
      props={{ label, ...props }}
      render={({ id, invalid, value, onChange, onBlur }) => (
        <CodeInput id={id} label={label} value={(value as string | undefined) ?? ''} onChange={onChange} onBlur={onBlur} invalid={invalid} autoFocus={autoFocus} />
      )}
    />
  );
}

/** A control that hands over a finished value (a choice, a date, an amount): `commit` sets it and counts it as touched. */
export type CommitRender = (control: { id: string; value: unknown; invalid: boolean; commit: (value: unknown) => void }) => ReactNode;

export function CommitField({ render, ...props }: FieldProps & { render: CommitRender }) {
  return <Field props={props} render={({ id, value, invalid, onChange, onBlur }) => render({ id, value, invalid, commit: committing(onChange, onBlur) })} />;
}

export function DateField(props: FieldProps) {
  return <CommitField {...props} render={({ id, value, commit }) => <DateInput id={id} value={value as string} onChange={commit} />} />;
}

/** Kuruş-exact amounts in tr-TR ("1.234,50"); never negative. */
export function MoneyField(props: FieldProps) {
  return <CommitField {...props} render={({ id, value, commit }) => <MoneyInput id={id} allowNegative={false} value={value as number | null} onChange={commit} />} />;
}

export function NumberField({ decimals, grouping, ...props }: FieldProps & { decimals?: number; grouping?: boolean }) {
  return (
    <CommitField
      {...props}
      render={({ id, value, commit }) => <NumberInput id={id} decimals={decimals} grouping={grouping} value={value as number | null} onChange={commit} />}
    />
  );
}

export function SelectField({ options, placeholder, loading, ...props }: FieldProps & { options: readonly SelectOption[]; placeholder?: string; loading?: boolean }) {
  return (
    <CommitField
      {...props}
      render={({ id, value, commit }) => (
        <SelectInput id={id} options={options} placeholder={placeholder} loading={loading} value={value as SelectOption['value'] | null} onChange={commit} />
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
