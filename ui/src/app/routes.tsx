import { Outlet, type RouteObject } from 'react-router-dom';
import { GuestOnly, CompanyGate, RequireAuth } from '@/auth/guards';
import { AuthLayout } from '@/auth/pages/auth-layout';
import { sessionStore } from '@/auth/session-store';
import { runtimeConfig } from '@/config/env';
import { AppLayout } from '@/layouts/app-layout';
import { FullScreenFrame } from '@/layouts/shared/fullscreen-frame';
import { buildRouteIndex, collectModuleRoutes, page, startingRoutes, type RouteDef, type RouteIndex } from '@/lib/routing';
import { NavigationProgressBar } from '@/lib/routing/progress-bar';
import { RouteView } from './route-view';
import { ScrollManager, ScrollTopButton } from '@/lib/routing/scroll';
import { DEV_KIT_PATH, DevKitLauncher } from '@/shell/dev-kit/dev-kit-launcher';
import type { LegalDocument } from '@/shell/pages/legal-page';
import { PageErrorCard } from '@/shell/pages/page-error-card';

const legal = (document: LegalDocument) =>
  page(() => import('@/shell/pages/legal-page').then(({ LegalPage }) => ({ default: () => <LegalPage document={document} /> })));

const PUBLIC_ROUTES: RouteDef[] = [
  { path: '/distance-sales-contract', title: 'Mesafeli Satış Sözleşmesi', access: 'public', page: legal('distance-sales') },
  { path: '/privacy-and-security', title: 'Gizlilik ve Güvenlik Politikası', access: 'public', page: legal('privacy') },
  { path: '/cancel-refund', title: 'Tüketici Hakları – Cayma – İptal İade Koşulları', access: 'public', page: legal('cancel-refund') },
];

const AUTH_ROUTES: RouteDef[] = [
  { path: '/auth/login', title: 'Giriş', access: 'public', page: page(() => import('@/auth/pages/sign-in-page')) },
  { path: '/auth/registration', title: 'Kayıt Ol', access: 'public', page: page(() => import('@/auth/pages/registration-page')) },
  { path: '/auth/forgot-password', title: 'Şifremi Sıfırla', access: 'public', page: page(() => import('@/auth/pages/forgot-password-page')) },
  { path: '/auth/two-factor', title: 'İki Faktörlü Doğrulama', access: 'public', page: page(() => import('@/auth/pages/two-factor-page')) },
  { path: '/auth', title: 'Giriş', access: 'public', redirectTo: '/auth/login' },
  { path: '/auth/*', title: 'Giriş', access: 'public', redirectTo: '/auth/login' },
];

const LOGOUT_ROUTE: RouteDef = { path: '/logout', title: 'Çıkış', page: page(() => import('@/auth/pages/logout-page')) };

const errorPage = (name: 'NotFoundPage' | 'SystemErrorPage') =>
  page(() => import('@/shell/pages/error-pages').then((module) => ({ default: module[name] })));

const SIGNED_IN_ROUTES: RouteDef[] = [
  { path: '/', redirectTo: '/dashboard' },
  {
    path: '/finance',
    title: 'Finans',
    redirectTo: {
      firstAllowed: [
        '/finance/income/list',
        '/finance/income/types',
        '/finance/current-accounts',
        '/finance/cashes',
        '/finance/banks',
        '/finance/transfer',
        '/finance/operations/lists',
        '/finance/operations/e-arsiv',
        '/finance/operations/debt-inquiry',
        '/finance/operations/end-of-day-report',
      ],
    },
  },
  { path: '/help/videos', title: 'Yardım Videoları', page: page(() => import('@/components/app/chrome/help-videos/help-videos-page')) },
  { path: '/error/404', page: errorPage('NotFoundPage') },
  { path: '/error/500', page: errorPage('SystemErrorPage') },
  { path: '/error', redirectTo: '/error/404' },
  { path: '/error/*', redirectTo: '/error/404' },
  { path: '*', redirectTo: '/error/404' },
];

/** The developer kit, for signed-in users of builds with the flag; full screen, so its controls sit where the desktop tests click. */
const devKitRoutes = (): RouteDef[] =>
  runtimeConfig().flags.devKit
    ? [
        { path: DEV_KIT_PATH, title: 'Bileşen Kiti', chrome: 'fullscreen', page: page(() => import('@/shell/dev-kit/dev-kit-page')) },
        { path: `${DEV_KIT_PATH}/list`, title: 'Liste örneği', chrome: 'fullscreen', page: page(() => import('@/shell/dev-kit/list-demo/list-demo-page')) },
        { path: `${DEV_KIT_PATH}/import`, title: 'İçe aktarma örneği', chrome: 'fullscreen', page: page(() => import('@/shell/dev-kit/import-demo/import-demo-page')) },
        { path: `${DEV_KIT_PATH}/libraries`, title: 'Kütüphaneler', chrome: 'fullscreen', page: page(() => import('@/shell/dev-kit/library-demo/library-demo-page')) },
      ]
    : [];

const moduleFiles = import.meta.glob<{ default?: unknown }>('/src/modules/*/routes.tsx', { eager: true });

interface AppRouteTable {
  index: RouteIndex;
  publicRoutes: RouteDef[];
  authRoutes: RouteDef[];
  signedIn: RouteDef[];
}

let table: AppRouteTable | null = null;

/** Shell routes first, then the modules in file order; read after the configuration was validated. */
export function appRouteTable(): AppRouteTable {
  if (table) return table;
  const modules = collectModuleRoutes(moduleFiles).flatMap((file) => file.routes);
  const publicRoutes = PUBLIC_ROUTES;
  const signedIn = [...SIGNED_IN_ROUTES, ...devKitRoutes(), ...modules];
  const index = buildRouteIndex([...publicRoutes, ...AUTH_ROUTES, LOGOUT_ROUTE, ...signedIn]);
  const won = (routes: RouteDef[]) => routes.filter((route) => index.find(route.path) === route);
  table = { index, publicRoutes: won(publicRoutes), authRoutes: won(AUTH_ROUTES), signedIn: won(signedIn) };
  return table;
}

function RootFrame({ devKit }: { devKit: boolean }) {
  return (
    <>
      <NavigationProgressBar />
      <ScrollManager />
      <Outlet />
      {devKit && <DevKitLauncher />}
    </>
  );
}

function SignedInFrame() {
  return (
    <RequireAuth>
      <CompanyGate>
        <Outlet />
        <ScrollTopButton />
      </CompanyGate>
    </RequireAuth>
  );
}

/** The route tree: public pages, the sign-in pages, /logout, then everything behind the session and company gates. */
export function appRoutes(): RouteObject[] {
  const { index, publicRoutes, authRoutes, signedIn } = appRouteTable();
  const routed = (routes: RouteDef[]): RouteObject[] =>
    routes.map((route) => ({ path: route.path, element: <RouteView key={route.path} route={route} index={index} />, errorElement: <PageErrorCard /> }));
  const fullscreen = (route: RouteDef) => route.chrome === 'fullscreen';
  return [
    {
      element: <RootFrame devKit={runtimeConfig().flags.devKit} />,
      children: [
        ...routed(publicRoutes),
        { element: <GuestOnly><AuthLayout /></GuestOnly>, children: routed(authRoutes) },
        ...routed([LOGOUT_ROUTE]),
        {
          element: <SignedInFrame />,
          children: [
            { element: <AppLayout />, children: routed(signedIn.filter((route) => !fullscreen(route))) },
            { element: <FullScreenFrame />, children: routed(signedIn.filter(fullscreen)) },
          ],
        },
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

/** Starts loading the pages the starting address ends on (after its redirects) alongside the first render. */
export function preloadStartingPages(path: string): void {
  const { index } = appRouteTable();
  for (const route of startingRoutes(path, index, sessionStore.get().permissions)) route.page?.preload();
}
