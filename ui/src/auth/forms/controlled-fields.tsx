import { Controller, type Control, type FieldPath, type FieldValues } from 'react-hook-form';
import { Link } from 'react-router-dom';
import { CodeInput } from './code-input';
import { TextField } from './fields';
import styles from './forms.module.css';

interface ControlledProps<T extends FieldValues> {
  control: Control<T>;
  name: FieldPath<T>;
  label: string;
  error?: string;
}

/** A six-box code bound to a form field. */
export function CodeField<T extends FieldValues>({ control, name, label, error }: ControlledProps<T>) {
  return (
    <Controller
      control={control}
      name={name}
      render={({ field }) => (
        <CodeInput label={label} value={field.value} onChange={field.onChange} onBlur={field.onBlur} error={error} autoFocus />
      )}
    />
  );
}

type MaskedProps<T extends FieldValues> = ControlledProps<T> &
  Omit<React.ComponentProps<'input'>, 'name' | 'value' | 'onChange' | 'onBlur' | 'id'> & {
    /** What the form keeps of the typed text. */
    keep(text: string): string;
    /** How the kept value is shown. */
    show?(value: string): string;
  };

/** A text field that keeps only part of what is typed (digits of a phone or tax number) and may show it formatted. */
export function MaskedField<T extends FieldValues>({ control, name, label, error, keep, show = (value) => value, ...input }: MaskedProps<T>) {
  return (
    <Controller
      control={control}
      name={name}
      render={({ field }) => (
        <TextField
          {...input}
          label={label}
          name={field.name}
          ref={field.ref}
          value={show(field.value)}
          onChange={(event) => field.onChange(keep(event.currentTarget.value))}
          onBlur={field.onBlur}
          error={error}
        />
      )}
    />
  );
}

/** The submit button ("Lütfen bekleyin..." while sending) beside "İptal", which goes back to sign-in. */
export function SubmitOrCancel({ label, busy }: { label: string; busy: boolean }) {
  return (
    <div className={styles.buttons}>
      <button type="submit" className="button button--primary" disabled={busy}>
        {busy ? 'Lütfen bekleyin...' : label}
      </button>
      <Link className="button" to="/auth/login">
        İptal
      </Link>
    </div>
  );
}
