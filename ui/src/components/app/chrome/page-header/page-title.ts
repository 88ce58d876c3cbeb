import type { ActiveMatch } from '@/layouts/menu/types';
import { pathOf } from '@/layouts/menu/active-match';

export interface Crumb {
  title: string;
  /** Absent on the current page and on entries that only group others. */
  path?: string;
}

export const PRODUCT_NAME = 'Tarvona';
const UNTITLED_DOCUMENT = 'Tarvona | Eğitim Sistemi';

/** The first non-blank of the page's own title, the route's title and the active menu entry's. */
export function resolveTitle(...candidates: (string | null | undefined)[]): string {
  for (const candidate of candidates) {
    const trimmed = candidate?.trim();
    if (trimmed) return trimmed;
  }
  return '';
}

export const documentTitleOf = (title: string): string => (title ? `${title} | ${PRODUCT_NAME}` : UNTITLED_DOCUMENT);

/**
 * The menu trail, then the page's own crumbs. Menu items link to themselves only when the page goes deeper
 * than them (it passed its own crumbs); the last crumb is always the current page.
 */
export function resolveCrumbs(match: ActiveMatch | null, trail: readonly Crumb[] = [], replacement?: readonly Crumb[]): Crumb[] {
  let crumbs: Crumb[];
  if (replacement) {
    crumbs = [...replacement];
  } else {
    const deeper = trail.length > 0;
    const fromMenu = (match?.trail ?? []).map((node): Crumb => {
      const path = pathOf(node);
      return deeper && path !== null && node.kind !== 'group' ? { title: node.title, path } : { title: node.title };
    });
    crumbs = [...fromMenu, ...trail];
  }
  if (crumbs.length > 0) {
    const last = crumbs[crumbs.length - 1]!;
    crumbs[crumbs.length - 1] = { title: last.title };
  }
  return crumbs;
}
