import { describe, expect, it } from 'vitest';
import { toPermissionSet } from '@/lib/permissions/permissions';
import { buildRouteIndex, collectModuleRoutes, resolveRoute } from './route-index';

// The modules' real routes files, as the router gathers them.
const files = import.meta.glob<{ default?: unknown }>('/src/modules/*/routes.tsx', { eager: true });
const modules = collectModuleRoutes(files);
const routes = modules.flatMap((file) => file.routes);

describe('the module route table', () => {
  it('declares every path once, each with a title and the migrated mark', () => {
    const paths = routes.map((route) => route.path);
    expect(new Set(paths).size).toBe(paths.length);
    for (const route of routes) {
      expect(route.title, route.path).toBeTruthy();
      expect(route.status, route.path).toBe('migrated');
    }
  });

  it('points every fixed and first-allowed redirect at a declared route', () => {
    const index = buildRouteIndex(routes);
    const targets = routes.flatMap(({ redirectTo }) =>
      redirectTo === undefined ? [] : typeof redirectTo === 'string' ? [redirectTo] : redirectTo.firstAllowed,
    );
    // "/email/inbox" is a mailbox of the "/email/:box" pattern.
    const unknown = targets.filter((target) => index.find(target) === undefined && index.matching(target).length === 0);
    expect(unknown).toEqual([]);
  });

  it('shows the three editors full screen', () => {
    expect(routes.filter((route) => route.chrome === 'fullscreen').map((route) => route.path)).toEqual([
      '/meetings/live/:id',
      '/site-operations/pages/:id',
      '/site-operations/design/pages/:id',
    ]);
  });

  it('sends /reports to the first report the user may open', () => {
    const index = buildRouteIndex(routes);
    const reports = index.find('/reports')!;
    expect(resolveRoute(reports, index, toPermissionSet(['ROLE_REPORTS_EXAM_REPORT', 'ROLE_REPORTS_RISK_REPORT']))).toEqual({
      kind: 'redirect',
      to: '/reports/exam',
    });
  });
});
