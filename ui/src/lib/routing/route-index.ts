import { matchPath } from 'react-router-dom';
import { can, type PermissionSet } from '@/lib/permissions/permissions';
import type { RouteDef } from './route-def';

export interface ModuleRoutes {
  module: string;
  file: string;
  routes: RouteDef[];
}

const moduleNameOf = (file: string) => /modules\/([^/]+)\/routes\.[jt]sx?$/.exec(file)?.[1] ?? file;

/** The modules' routes files in file order; a file that does not export a list stops the start. */
export function collectModuleRoutes(files: Record<string, { default?: unknown }>): ModuleRoutes[] {
  return Object.keys(files)
    .sort()
    .map((file) => {
      const routes = files[file]?.default;
      if (!Array.isArray(routes)) throw new Error(`${file}: varsayılan dışa aktarım \`defineRoutes([...])\` olmalı.`);
      return { module: moduleNameOf(file), file, routes: routes as RouteDef[] };
    });
}

export interface RouteIndex {
  /** Every definition that won its path, in order. */
  readonly routes: readonly RouteDef[];
  /** The definition declared for exactly this path pattern. */
  find(path: string): RouteDef | undefined;
  /** The definitions whose pattern matches the address in full. */
  matching(pathname: string): RouteDef[];
}

/** Path lookup over all definitions in order; on a duplicate path the first definition wins. */
export function buildRouteIndex(definitions: readonly RouteDef[]): RouteIndex {
  const byPath = new Map<string, RouteDef>();
  for (const route of definitions) if (!byPath.has(route.path)) byPath.set(route.path, route);
  const routes = [...byPath.values()];
  return {
    routes,
    find: (path) => byPath.get(path),
    matching: (pathname) => routes.filter((route) => matchPath({ path: route.path, end: true }, pathname) !== null),
  };
}

export type Resolution = { kind: 'page'; route: RouteDef } | { kind: 'redirect'; to: string } | { kind: 'not-allowed' };

/** Where a route sends its visitor: a fixed target, the first allowed candidate, or its own page. */
export function resolveRoute(route: RouteDef, index: RouteIndex, permissions: PermissionSet): Resolution {
  const target = route.redirectTo;
  if (target === undefined) return can(permissions, route.guard) ? { kind: 'page', route } : { kind: 'not-allowed' };
  if (typeof target === 'string') return { kind: 'redirect', to: target };
  const allowed = target.firstAllowed.find((path) => {
    const candidate = index.find(path);
    return candidate !== undefined && can(permissions, candidate.guard);
  });
  return allowed === undefined ? { kind: 'not-allowed' } : { kind: 'redirect', to: allowed };
}

const MAX_REDIRECT_DEPTH = 4;

/** The routes the starting address ends on, following redirects (at most 4 deep, never twice the same address). */
export function startingRoutes(pathname: string, index: RouteIndex, permissions: PermissionSet): RouteDef[] {
  const seen = new Set<string>();
  const found: RouteDef[] = [];
  let queue = [pathname === '/' ? '/dashboard' : pathname];
  for (let depth = 0; depth <= MAX_REDIRECT_DEPTH && queue.length > 0; depth++) {
    const next: string[] = [];
    for (const path of queue) {
      if (seen.has(path)) continue;
      seen.add(path);
      for (const route of index.matching(path)) {
        found.push(route);
        const resolution = resolveRoute(route, index, permissions);
        if (resolution.kind === 'redirect') next.push(resolution.to);
      }
    }
    queue = next;
  }
  return found;
}
