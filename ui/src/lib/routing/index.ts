export { defineRoutes, page, type PageUnit, type RedirectTarget, type RouteDef } from './route-def';
export { useCurrentRoute, type CurrentRoute } from './current-route';
export { buildRouteIndex, collectModuleRoutes, resolveRoute, startingRoutes, type RouteIndex } from './route-index';
