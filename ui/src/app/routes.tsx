import { Navigate, Outlet, matchRoutes, type RouteObject } from 'react-router-dom';
import { runtimeConfig } from '@/config/env';
import { AppLayout } from '@/layouts/app-layout';
import { DEV_KIT_PATH, DevKitLauncher } from '@/shell/dev-kit/dev-kit-launcher';

type PageModule = { default: React.ComponentType };

/** A route whose page is its own chunk, loaded on first use (and preloadable through `lazy`). */
const page = (load: () => Promise<PageModule>): Pick<RouteObject, 'lazy'> => ({
  lazy: async () => ({ Component: (await load()).default }),
});

function RootFrame({ devKit }: { devKit: boolean }) {
  return (
    <>
      <Outlet />
      {devKit && <DevKitLauncher />}
    </>
  );
}

/** The route tree; read after the configuration was validated (it decides the developer kit). */
export function appRoutes(): RouteObject[] {
  const { devKit } = runtimeConfig().flags;
  const devKitRoutes: RouteObject[] = devKit ? [{ path: DEV_KIT_PATH, ...page(() => import('@/shell/dev-kit/dev-kit-page')) }] : [];
  return [
    {
      element: <RootFrame devKit={devKit} />,
      children: [
        { path: '/auth/login', ...page(() => import('@/auth/pages/sign-in-page')) },
        {
          element: <AppLayout />,
          children: [{ path: '/dashboard', ...page(() => import('@/shell/pages/home-page')) }],
        },
        ...devKitRoutes,
        { path: '/', element: <Navigate to="/dashboard" replace /> },
        { path: '*', element: <Navigate to="/auth/login" replace /> },
      ],
    },
  ];
}

/** The path the router will start on: the fragment in hash mode, the path otherwise; `/` means the dashboard. */
export function startingPath(mode: 'hash' | 'browser', location: Location = window.location): string {
  const raw = mode === 'hash' ? location.hash.replace(/^#/, '') || '/' : location.pathname;
  const path = raw.split(/[?#]/)[0] || '/';
  return path === '/' ? '/dashboard' : path;
}

/** Starts loading the pages of the starting address so they arrive alongside the first render. */
export function preloadRoute(routes: RouteObject[], path: string): void {
  for (const match of matchRoutes(routes, path) ?? []) {
    const lazyRoute = match.route.lazy;
    if (typeof lazyRoute === 'function') void lazyRoute().catch(() => {});
  }
}
