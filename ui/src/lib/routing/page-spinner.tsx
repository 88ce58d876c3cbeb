import styles from './routing.module.css';

/** Centred spinner while a page loads. */
export function PageSpinner({ fullHeight = false }: { fullHeight?: boolean }) {
  return (
    <div className={styles.spinnerBox} data-full={fullHeight || undefined} role="status">
      <div className={styles.spinner} />
      <span className="visually-hidden">Yükleniyor ...</span>
    </div>
  );
}
