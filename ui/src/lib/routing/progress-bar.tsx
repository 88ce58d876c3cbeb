import { useSyncExternalStore } from 'react';
import { navigationProgress } from './progress';
import styles from './routing.module.css';

/** The thin bar at the top while a navigation's page is still loading. */
export function NavigationProgressBar() {
  const phase = useSyncExternalStore(navigationProgress.subscribe, navigationProgress.phase);
  if (phase === 'idle') return null;
  return <div className={styles.progress} data-phase={phase} role="progressbar" aria-label="Sayfa yükleniyor" />;
}
