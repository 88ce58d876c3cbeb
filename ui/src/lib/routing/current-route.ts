import { createContext, useContext } from 'react';
import type { RouteDef } from './route-def';

export interface CurrentRoute {
  path: string;
  title?: string;
  chrome: 'default' | 'fullscreen';
}

export const CurrentRouteContext = createContext<CurrentRoute | null>(null);

/** `{path, title, chrome}` of the route that rendered the calling page; null outside routed pages. */
export const useCurrentRoute = (): CurrentRoute | null => useContext(CurrentRouteContext);

export const currentRouteOf = (route: RouteDef): CurrentRoute => ({
  path: route.path,
  title: route.title,
  chrome: route.chrome ?? 'default',
});
