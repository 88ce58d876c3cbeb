import { lazy, Suspense, useSyncExternalStore } from 'react';
import { confirmStore } from './confirm-store';

// The dialog's code loads with the first confirm, so the start of the app carries only the store.
const ConfirmView = lazy(() => import('./confirm-view'));

/** Mounted once for the whole UI; `useConfirm()` opens it. */
export function ConfirmDialog() {
  const request = useSyncExternalStore(confirmStore.subscribe, confirmStore.get);
  if (!request) return null;
  return (
    <Suspense fallback={null}>
      <ConfirmView key={request.id} request={request} />
    </Suspense>
  );
}
