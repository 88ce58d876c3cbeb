import type { ReactNode } from 'react';
import type { PermissionRule } from '@/lib/permissions';
import { useCan } from './hooks';

/** Shows its children when the signed-in user passes `to`, else `fallback` (nothing by default). */
export function PermissionGate({ to, fallback = null, children }: { to: PermissionRule; fallback?: ReactNode; children: ReactNode }) {
  return useCan(to) ? children : fallback;
}
