import type { ReactNode } from 'react';

/**
 * Where the session store plugs into the boot: `bootstrapSession` restores a stored session before the first
 * render, `SessionGate` wraps the routes (splash while restoring). Until the store exists there is no session.
 */
export async function bootstrapSession(): Promise<void> {}

export function SessionGate({ children }: { children: ReactNode }) {
  return children;
}
