import { describe, expect, it } from 'vitest';
import { findActiveMatch } from '@/layouts/menu/active-match';
import { filterMenu } from '@/layouts/menu/filter-menu';
import { makerLinksOf, menuTree } from '@/layouts/menu/menu-tree';
import { toPermissionSet } from '@/lib/permissions/permissions';
import { documentTitleOf, resolveCrumbs, resolveTitle } from './page-title';

const menu = filterMenu(menuTree(makerLinksOf('https://x.test')), {
  permissions: toPermissionSet(['ROLE_FINANCE', 'ROLE_FINANCE_PAYMENT']),
  siteMode: 'legacy',
  helpVideos: true,
});

describe('page title', () => {
  it.each([
    [['Kendi', 'Rota', 'Menü'], 'Kendi'],
    [['  ', 'Rota', 'Menü'], 'Rota'],
    [[undefined, '', ' Menü '], 'Menü'],
    [[undefined, undefined, undefined], ''],
  ] as const)('%j resolves to %j', (candidates, title) => expect(resolveTitle(...candidates)).toBe(title));

  it.each([
    ['Ödemeler', 'Ödemeler | Tarvona'],
    ['', 'Tarvona | Eğitim Sistemi'],
  ])('document title of %j', (title, expected) => expect(documentTitleOf(title)).toBe(expected));
});

describe('crumbs', () => {
  const payments = findActiveMatch(menu, '/finance/operations/online-details/5');

  it('takes the menu trail, the page being the last and unlinked', () => {
    expect(resolveCrumbs(payments)).toEqual([{ title: 'Finans' }, { title: 'Ödemeler' }]);
  });

  it('links the menu item when the page adds its own crumbs', () => {
    expect(resolveCrumbs(payments, [{ title: 'Ödeme Detayları', path: '/x' }])).toEqual([
      { title: 'Finans' },
      { title: 'Ödemeler', path: '/finance/operations/lists' },
      { title: 'Ödeme Detayları' },
    ]);
  });

  it('uses the replacement as given, or the trail alone without a match', () => {
    expect(resolveCrumbs(payments, [{ title: 'x' }], [{ title: 'A', path: '/a' }, { title: 'B', path: '/b' }])).toEqual([
      { title: 'A', path: '/a' },
      { title: 'B' },
    ]);
    expect(resolveCrumbs(null, [{ title: 'Tek', path: '/t' }])).toEqual([{ title: 'Tek' }]);
    expect(resolveCrumbs(null)).toEqual([]);
  });
});
