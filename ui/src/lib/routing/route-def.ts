import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { PermissionRule } from '@/lib/permissions/permissions';

/** A page in its own chunk: loaded on first use, or earlier through `preload`. */
export interface PageUnit {
  load(): Promise<ComponentType>;
  preload(): void;
  /** The component once loaded, so a preloaded page renders without suspending. */
  loaded(): ComponentType | null;
  /** The page for a Suspense boundary while it is still loading; a new one after a failed load. */
  lazy(): LazyExoticComponent<ComponentType>;
}

type PageModule = { default: ComponentType };

/** `page(() => import('./pages/list-page'))`. A failed load is tried again on the next use. */
export function page(load: () => Promise<PageModule>): PageUnit {
  let pending: Promise<ComponentType> | null = null;
  let component: ComponentType | null = null;
  let suspending: LazyExoticComponent<ComponentType> | null = null;
  const unit: PageUnit = {
    load() {
      pending ??= load().then(
        (module) => (component = module.default),
        (error: unknown) => {
          pending = null;
          throw error;
        },
      );
      return pending;
    },
    preload() {
      unit.load().catch(() => {});
    },
    loaded: () => component,
    lazy() {
      suspending ??= lazy(() =>
        unit.load().then(
          (loaded) => ({ default: loaded }),
          (error: unknown) => {
            suspending = null;
            throw error;
          },
        ),
      );
      return suspending;
    },
  };
  return unit;
}

export type RedirectTarget = string | { firstAllowed: readonly string[] };

/** One entry of the route table. */
export interface RouteDef {
  /** `:name` segments are parameters; a trailing `/*` matches any rest. */
  path: string;
  /** Used by the page header when the page gives none. */
  title?: string;
  /** Absent: any signed-in user. */
  guard?: PermissionRule;
  page?: PageUnit;
  redirectTo?: RedirectTarget;
  chrome?: 'default' | 'fullscreen';
  access?: 'public';
  status?: 'migrated';
}

/** The default export of every `src/modules/<module>/routes.tsx`. */
export function defineRoutes(routes: readonly RouteDef[]): RouteDef[] {
  return routes.map((route) => ({ status: 'migrated', ...route }));
}
