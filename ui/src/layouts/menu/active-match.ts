import type { ActiveMatch, AppMenu, MenuItem, MenuSection, SidebarNode, UserEntry } from './types';

/** Query and fragment cut, trailing slashes removed, the empty path becomes `/`. */
export function normalizePath(path: string): string {
  const bare = path.split(/[?#]/, 1)[0]!.replace(/\/+$/, '');
  return bare === '' ? '/' : bare;
}

/** P lies under Q when they are equal, or Q is not the root and P continues Q at a segment boundary. */
export const isUnder = (path: string, prefix: string): boolean =>
  path === prefix || (prefix !== '/' && path.startsWith(`${prefix}/`));

function scoreOf(path: string, target: string, match: readonly string[] = [], exact = false): number {
  const own = normalizePath(target);
  let score = (exact ? path === own : isUnder(path, own)) ? own.length : -1;
  for (const prefix of match) {
    const other = normalizePath(prefix);
    if (isUnder(path, other)) score = Math.max(score, other.length);
  }
  return score;
}

const BRANCHES_PATH = '/branches';

/** The best-scoring entry for the path; on a tie the first in menu order wins. */
export function findActiveMatch(menu: AppMenu, rawPath: string): ActiveMatch | null {
  const path = normalizePath(rawPath);
  let best: ActiveMatch | null = null;
  let bestScore = -1;
  const offer = (score: number, match: () => ActiveMatch) => {
    if (score > bestScore) {
      bestScore = score;
      best = match();
    }
  };

  const walk = (nodes: readonly SidebarNode[], ancestors: SidebarNode[], section: MenuSection) => {
    for (const node of nodes) {
      if (node.kind === 'group') {
        walk(node.children, [...ancestors, node], section);
        continue;
      }
      offer(scoreOf(path, node.path, node.match, node.exact), () => ({
        leaf: node,
        trail: [...ancestors, node],
        section,
        source: 'sidebar',
      }));
    }
  };
  for (const section of menu.sections) walk(section.children, [], section);

  for (const link of menu.quickLinks) {
    offer(scoreOf(path, link.path, link.match, link.exact), () => ({ leaf: link, trail: [link], section: null, source: 'quick' }));
  }
  for (const entry of menu.userEntries) {
    const target = entry.kind === 'link' ? entry.path : entry.kind === 'branches' ? BRANCHES_PATH : null;
    if (target === null) continue;
    offer(scoreOf(path, target), () => ({ leaf: entry, trail: [entry], section: null, source: 'user' }));
  }
  return best;
}

/** The item's or link's address, for entries that have one. */
export const pathOf = (node: MenuItem | SidebarNode | UserEntry): string | null =>
  node.kind === 'item' || node.kind === 'link' ? node.path : node.kind === 'branches' ? BRANCHES_PATH : null;
