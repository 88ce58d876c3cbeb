export type PagerItem = number | 'gap';

/**
 * The numbered buttons of the pager: every page up to 7; beyond that the first, the last, the current one
 * with a neighbour on each side and a gap for what is skipped. Near either end the window is pushed to four
 * pages so that no gap ever hides a single page.
 */
export function pagerWindow(current: number, total: number): PagerItem[] {
  if (total <= 0) return [];
  if (total <= 7) return Array.from({ length: total }, (_, i) => i + 1);
  const page = Math.min(Math.max(1, current), total);
  let start = page - 1;
  let end = page + 1;
  if (start <= 3) [start, end] = [2, 5];
  else if (end >= total - 2) [start, end] = [total - 4, total - 1];
  const items: PagerItem[] = [1];
  if (start > 2) items.push('gap');
  for (let n = start; n <= end; n += 1) items.push(n);
  if (end < total - 1) items.push('gap');
  items.push(total);
  return items;
}

/** Pages of a server list: `totalPages`, else from the totals, at least 1. */
export function pageCount(totalPages: number | undefined, totalResults: number, limit: number): number {
  const pages = totalPages && totalPages > 0 ? totalPages : limit > 0 ? Math.ceil(totalResults / limit) : 1;
  return Math.max(1, pages);
}
