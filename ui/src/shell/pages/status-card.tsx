import type { ReactNode } from 'react';
import styles from './status-card.module.css';

interface StatusCardProps {
  title: string;
  children?: ReactNode;
  actions?: ReactNode;
  media?: ReactNode;
  /** Fills the viewport instead of sitting inside the layout. */
  screen?: boolean;
}

/** The shared frame of the panel's status screens: not found, not allowed, errors, maintenance, placeholders. */
export function StatusCard({ title, children, actions, media, screen = false }: StatusCardProps) {
  const card = (
    <section className={styles.card} aria-label={title}>
      {media}
      <h1 className={styles.title}>{title}</h1>
      {children}
      {actions && <div className={styles.actions}>{actions}</div>}
    </section>
  );
  return screen ? <main className={styles.screen}>{card}</main> : card;
}

export const StatusText = ({ children }: { children: ReactNode }) => <p className={styles.text}>{children}</p>;
