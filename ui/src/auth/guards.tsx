import type { ReactNode } from 'react';
import { Navigate, Outlet, useLocation } from 'react-router-dom';
import { MaintenancePage } from '@/shell/pages/maintenance-page';
import { useSession } from './hooks';
import { returnLocationOf, returnTarget } from './return-path';
import { sessionStore } from './session-store';

/** Signed-in only; others go to sign-in, remembering where they were unless they are signing out. */
export function RequireAuth({ children }: { children?: ReactNode }) {
  const { tokens, user } = useSession();
  const location = useLocation();
  if (!tokens || !user) {
    const from = sessionStore.isSigningOut() ? undefined : returnLocationOf(location);
    return <Navigate to="/auth/login" replace state={from ? { from } : {}} />;
  }
  return children ?? <Outlet />;
}

/** Signed-out only: a signed-in visitor of the sign-in pages goes back where he came from, or to "/". */
export function GuestOnly({ children }: { children?: ReactNode }) {
  const { tokens, user } = useSession();
  const location = useLocation();
  if (tokens && user) return <Navigate to={returnTarget(location.state)} replace />;
  return children ?? <Outlet />;
}

/** The institution under maintenance shows the maintenance page instead of the panel. */
export function CompanyGate({ children }: { children?: ReactNode }) {
  const { user } = useSession();
  if (user?.company.is_maintance === true) return <MaintenancePage />;
  return children ?? <Outlet />;
}
