import { useEffect, type ReactNode } from 'react';
import { connectSession } from '@/lib/api';
import { Splash } from '@/shell/splash';
import { useSession } from './hooks';
import { restoreSession } from './restore';
import { endSession } from './session-end';
import { sessionStore } from './session-store';

/** Boot step: the API clients read the token from the store, then a stored (or legacy) session is loaded. */
export async function bootstrapSession(): Promise<void> {
  connectSession({ getAccessToken: () => sessionStore.get().tokens?.access.token ?? null, endSession });
  sessionStore.bootstrap();
}

/** Around the routes: the splash while a session is restored or switched. */
export function SessionGate({ children }: { children: ReactNode }) {
  const { phase } = useSession();
  useEffect(() => {
    if (phase === 'restoring') restoreSession();
  }, [phase]);
  return phase === 'restoring' || phase === 'switching' ? <Splash /> : children;
}
