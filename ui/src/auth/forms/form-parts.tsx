import type { ReactNode } from 'react';
import { Link } from 'react-router-dom';
import styles from './forms.module.css';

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

export { styles as formStyles };
