// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { makerLinksOf, menuTree } from '@/layouts/menu/menu-tree';
import type { SidebarNode } from '@/layouts/menu/types';
import { can, toPermissionSet, type PermissionKey, type PermissionRule } from '@/lib/permissions';
import { appRouteTable } from './routes';

const { index } = appRouteTable();
const tree = menuTree(makerLinksOf('https://www.example.test'));

interface Entry {
  id: string;
  path: string;
  /** Every rule on the way down: the menu shows the entry to a user who passes them all. */
  rules: PermissionRule[];
}

function entriesOf(nodes: readonly SidebarNode[], above: PermissionRule[]): Entry[] {
  return nodes.flatMap((node) => {
    const rules = [...above, node.permission];
    return node.kind === 'group' ? entriesOf(node.children, rules) : [{ id: node.id, path: node.path, rules }];
  });
}

const entries: Entry[] = [
  ...tree.sections.flatMap((section) => entriesOf(section.children, [])),
  ...tree.quickLinks.map((link) => ({ id: link.id, path: link.path, rules: [link.permission] })),
  ...tree.userEntries.flatMap((entry) => (entry.kind === 'link' ? [{ id: entry.id, path: entry.path, rules: [entry.permission] }] : [])),
].filter((entry) => entry.path.startsWith('/'));

const routeOf = (path: string) => index.find(path) ?? index.matching(path)[0];

const keysOf = (rule: PermissionRule): PermissionKey[] =>
  !rule ? [] : typeof rule === 'string' ? [rule] : 'anyOf' in rule ? [...rule.anyOf] : [...rule.allOf];

/** Key sets the menu shows the entry for but the route refuses, tried over every combination of the keys named. */
function refusedHolders(entry: Entry, guard: PermissionRule): PermissionKey[][] {
  const named = [...new Set([...entry.rules.flatMap(keysOf), ...keysOf(guard)])];
  const refused: PermissionKey[][] = [];
  for (let mask = 0; mask < 1 << named.length; mask++) {
    const held = named.filter((_, bit) => mask & (1 << bit));
    const permissions = toPermissionSet(held);
    if (entry.rules.every((rule) => can(permissions, rule)) && !can(permissions, guard)) refused.push(held);
  }
  return refused;
}

describe('menu and route table', () => {
  it('leads every menu entry to a declared route', () => {
    expect(entries.filter((entry) => !routeOf(entry.path)).map((entry) => `${entry.id} ${entry.path}`)).toEqual([]);
  });

  it('never shows an entry to a user its route refuses', () => {
    const disagreeing = entries.flatMap((entry) => {
      const route = routeOf(entry.path);
      const refused = route ? refusedHolders(entry, route.guard) : [];
      return refused.length === 0 ? [] : [`${entry.id} ${entry.path}: route ${JSON.stringify(route?.guard)}, menu shows it to ${JSON.stringify(refused[0])}`];
    });
    expect(disagreeing).toEqual([]);
  });
});
