import { Navigate, matchRoutes, type RouteObject } from 'react-router-dom';
import { AppLayout } from '@/layouts/app-layout';

type PageModule = { default: React.ComponentType };

/** A route whose page is its own chunk, loaded on first use (and preloadable through `lazy`). */
const page = (load: () => Promise<PageModule>): Pick<RouteObject, 'lazy'> => ({
  lazy: async () => ({ Component: (await load()).default }),
});

export const routes: RouteObject[] = [
  { path: '/auth/login', ...page(() => import('@/auth/pages/sign-in-page')) },
  {
    element: <AppLayout />,
    children: [{ path: '/dashboard', ...page(() => import('@/shell/pages/home-page')) }],
  },
  { path: '/', element: <Navigate to="/dashboard" replace /> },
  { path: '*', element: <Navigate to="/auth/login" replace /> },
];

/** The path the router will start on: the fragment in hash mode, the path otherwise; `/` means the dashboard. */
export function startingPath(mode: 'hash' | 'browser', location: Location = window.location): string {
  const raw = mode === 'hash' ? location.hash.replace(/^#/, '') || '/' : location.pathname;
  const path = raw.split(/[?#]/)[0] || '/';
  return path === '/' ? '/dashboard' : path;
}

/** Starts loading the pages of the starting address so they arrive alongside the first render. */
export function preloadRoute(path: string): void {
  for (const match of matchRoutes(routes, path) ?? []) {
    const lazyRoute = match.route.lazy;
    if (typeof lazyRoute === 'function') void lazyRoute().catch(() => {});
  }
}
