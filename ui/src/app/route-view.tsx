import { Suspense, useLayoutEffect, useMemo, useState } from 'react';
import { Navigate, useLocation } from 'react-router-dom';
import { usePermissions } from '@/auth/hooks';
import { NotAllowedCard } from '@/shell/pages/not-allowed-card';
import { PlaceholderCard } from '@/shell/pages/placeholder-card';
import { CurrentRouteContext, currentRouteOf } from '@/lib/routing/current-route';
import { PageSpinner } from '@/lib/routing/page-spinner';
import { navigationProgress } from '@/lib/routing/progress';
import type { PageUnit, RouteDef } from '@/lib/routing/route-def';
import { resolveRoute, type RouteIndex } from '@/lib/routing/route-index';

/** A preloaded page renders at once; otherwise it suspends until loaded. Chosen once, so the page never remounts. */
function PageContent({ unit }: { unit: PageUnit }) {
  const [Page] = useState(() => unit.loaded() ?? unit.lazy());
  return <Page />;
}

/** Marks the navigation's page as on screen (for the progress bar). */
function Rendered({ locationKey }: { locationKey: string }) {
  useLayoutEffect(() => navigationProgress.rendered(locationKey), [locationKey]);
  return null;
}

/** One routed address: its redirect, its permission rule, then its page (or the placeholder card). Keyed by path. */
export function RouteView({ route, index }: { route: RouteDef; index: RouteIndex }) {
  const permissions = usePermissions();
  const { key } = useLocation();
  const current = useMemo(() => currentRouteOf(route), [route]);
  useLayoutEffect(() => navigationProgress.navigated(key), [key]);

  const resolution = resolveRoute(route, index, permissions);
  if (resolution.kind === 'redirect') return <Navigate to={resolution.to} replace />;
  const rendered = <Rendered locationKey={key} />;
  let content;
  if (resolution.kind === 'not-allowed') {
    content = (
      <>
        <NotAllowedCard />
        {rendered}
      </>
    );
  } else if (route.page) {
    content = (
      <Suspense fallback={<PageSpinner />}>
        <PageContent unit={route.page} />
        {rendered}
      </Suspense>
    );
  } else {
    content = (
      <>
        <PlaceholderCard title={route.title} />
        {rendered}
      </>
    );
  }
  return <CurrentRouteContext.Provider value={current}>{content}</CurrentRouteContext.Provider>;
}
