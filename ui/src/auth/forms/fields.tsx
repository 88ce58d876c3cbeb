import { useId, useState, type ComponentProps, type ReactNode } from 'react';
import styles from './forms.module.css';

interface FieldFrameProps {
  id: string;
  label: string;
  error?: string;
  help?: ReactNode;
  children: ReactNode;
}

/** Label, control, the field's error and an optional help line. */
export function FieldFrame({ id, label, error, help, children }: FieldFrameProps) {
  return (
    <div className={styles.field}>
      <label className={styles.label} htmlFor={id}>
        {label}
      </label>
      {children}
      {help && <p className={styles.help}>{help}</p>}
      {error && (
        <p className={styles.error} id={`${id}-error`} role="alert">
          {error}
        </p>
      )}
    </div>
  );
}

type InputProps = Omit<ComponentProps<'input'>, 'id'> & { label: string; error?: string; help?: ReactNode };

export function TextField({ label, error, help, ...input }: InputProps) {
  const id = useId();
  return (
    <FieldFrame id={id} label={label} error={error} help={help}>
      <input
        id={id}
        className={styles.input}
        aria-invalid={error ? true : undefined}
        aria-describedby={error ? `${id}-error` : undefined}
        {...input}
      />
    </FieldFrame>
  );
}

/** A password with a show/hide toggle. */
export function PasswordField({ label, error, help, ...input }: InputProps) {
  const id = useId();
  const [visible, setVisible] = useState(false);
  return (
    <FieldFrame id={id} label={label} error={error} help={help}>
      <div className={styles.passwordBox}>
        <input
          id={id}
          className={styles.input}
          type={visible ? 'text' : 'password'}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? `${id}-error` : undefined}
          {...input}
        />
        <button type="button" className={styles.toggle} onClick={() => setVisible((shown) => !shown)} aria-pressed={visible}>
          {visible ? 'Gizle' : 'Göster'}
        </button>
      </div>
    </FieldFrame>
  );
}

export const FormError = ({ title, children }: { title: string; children?: ReactNode }) => (
  <div className={styles.alert} role="alert">
    <h3>{title}</h3>
    {children}
  </div>
);

export const FormInfo = ({ title, children }: { title?: string; children: ReactNode }) => (
  <div className={styles.info} role="status">
    {title && <h3>{title}</h3>}
    {children}
  </div>
);

export { styles as formStyles };
