import { describe, expect, it } from 'vitest';
import { toPermissionSet } from '@/lib/permissions/permissions';
import { defineRoutes, page, type RouteDef } from './route-def';
import { buildRouteIndex, collectModuleRoutes, resolveRoute, startingRoutes } from './route-index';

const keys = (...list: string[]) => toPermissionSet(list);

describe('collectModuleRoutes', () => {
  it('sorts the files by path and names each module after its folder', () => {
    const files = {
      '/src/modules/users/routes.tsx': { default: defineRoutes([{ path: '/users' }]) },
      '/src/modules/finance-accounts/routes.tsx': { default: defineRoutes([{ path: '/finance/banks' }]) },
    };
    expect(collectModuleRoutes(files).map(({ module, routes }) => [module, routes[0]?.path])).toEqual([
      ['finance-accounts', '/finance/banks'],
      ['users', '/users'],
    ]);
  });

  it.each([{}, { default: { path: '/x' } }, { default: () => [] }])('stops the start for a file exporting %j', (exports) => {
    expect(() => collectModuleRoutes({ '/src/modules/broken/routes.tsx': exports })).toThrow(
      '/src/modules/broken/routes.tsx: varsayılan dışa aktarım `defineRoutes([...])` olmalı.',
    );
  });

  it('marks every entry as migrated', () => {
    expect(defineRoutes([{ path: '/a' }, { path: '/b', title: 'B' }]).map((route) => route.status)).toEqual(['migrated', 'migrated']);
  });
});

describe('buildRouteIndex', () => {
  const first: RouteDef = { path: '/reports', title: 'ilk' };
  const second: RouteDef = { path: '/reports', title: 'ikinci' };
  const index = buildRouteIndex([first, { path: '/reports/:kind' }, second, { path: '/crm/*' }]);

  it('keeps the first definition of a duplicated path', () => {
    expect(index.find('/reports')).toBe(first);
    expect(index.routes.filter((route) => route.path === '/reports')).toEqual([first]);
  });

  it('finds the patterns matching an address in full, parameters and trailing rest included', () => {
    expect(index.matching('/reports/user').map((route) => route.path)).toEqual(['/reports/:kind']);
    expect(index.matching('/crm/a/b').map((route) => route.path)).toEqual(['/crm/*']);
    expect(index.matching('/reports/user/x')).toEqual([]);
  });
});

describe('resolveRoute', () => {
  const finance: RouteDef = {
    path: '/finance',
    redirectTo: { firstAllowed: ['/finance/income/list', '/finance/missing', '/finance/cashes', '/finance/banks'] },
  };
  const index = buildRouteIndex([
    finance,
    { path: '/finance/income/list', guard: 'ROLE_FINANCE_INCOME_EXPENSES' },
    { path: '/finance/cashes', guard: 'ROLE_FINANCE_CASH' },
    { path: '/finance/banks', guard: 'ROLE_FINANCE_BANK' },
    { path: '/site-operations/design', guard: { anyOf: ['ROLE_SITE_OPERATIONS_DESIGN', 'ROLE_SITE_OPERATIONS_PUBLISH'] } },
    { path: '/account', redirectTo: '/account/settings' },
  ]);

  it.each([
    [['ROLE_FINANCE_BANK'], { kind: 'redirect', to: '/finance/banks' }],
    [['ROLE_FINANCE_BANK', 'ROLE_FINANCE_CASH'], { kind: 'redirect', to: '/finance/cashes' }],
    [['ROLE_USERS'], { kind: 'not-allowed' }],
    [[], { kind: 'not-allowed' }],
  ])('sends /finance for %j to %j', (held, expected) => {
    expect(resolveRoute(finance, index, keys(...held))).toEqual(expected);
  });

  it('gives a fixed redirect to everyone, and a page only to a user passing its guard', () => {
    expect(resolveRoute(index.find('/account')!, index, keys())).toEqual({ kind: 'redirect', to: '/account/settings' });
    const design = index.find('/site-operations/design')!;
    expect(resolveRoute(design, index, keys('ROLE_SITE_OPERATIONS_PUBLISH'))).toEqual({ kind: 'page', route: design });
    expect(resolveRoute(design, index, keys('ROLE_SITE_OPERATIONS'))).toEqual({ kind: 'not-allowed' });
  });
});

describe('startingRoutes', () => {
  it('follows redirects from "/" (the dashboard) and stops at a cycle', () => {
    const index = buildRouteIndex([
      { path: '/dashboard', redirectTo: '/a' },
      { path: '/a', redirectTo: { firstAllowed: ['/b'] } },
      { path: '/b', redirectTo: '/a' },
    ]);
    expect(startingRoutes('/', index, keys()).map((route) => route.path)).toEqual(['/dashboard', '/a', '/b']);
  });

  it('follows at most four redirects', () => {
    const chain = ['/r0', '/r1', '/r2', '/r3', '/r4', '/r5', '/r6'];
    const index = buildRouteIndex(chain.map((path, i) => ({ path, redirectTo: chain[i + 1] ?? '/end' })));
    expect(startingRoutes('/r0', index, keys()).map((route) => route.path)).toEqual(['/r0', '/r1', '/r2', '/r3', '/r4']);
  });

  it('finds the page a permitted user lands on, ready to preload', async () => {
    const unit = page(async () => ({ default: () => null }));
    const index = buildRouteIndex([
      { path: '/finance', redirectTo: { firstAllowed: ['/finance/banks'] } },
      { path: '/finance/banks', guard: 'ROLE_FINANCE_BANK', page: unit },
    ]);
    const [, landing] = startingRoutes('/finance', index, keys('ROLE_FINANCE_BANK'));
    landing?.page?.preload();
    await unit.load();
    expect(unit.loaded()).not.toBeNull();
  });
});

describe('page', () => {
  it('loads once, and loads again after a failed attempt', async () => {
    let calls = 0;
    const unit = page(async () => {
      calls++;
      if (calls === 1) throw new Error('ağ hatası');
      return { default: () => null };
    });
    await expect(unit.load()).rejects.toThrow('ağ hatası');
    await unit.load();
    await unit.load();
    expect(calls).toBe(2);
  });
});
