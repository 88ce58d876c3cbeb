import type { SortOrder } from './list-params';

/** String filters trimmed, the rest as they are. */
export function trimmedFilters<T extends Record<string, unknown>>(filters: T): T {
  return Object.fromEntries(Object.entries(filters).map(([key, value]) => [key, typeof value === 'string' ? value.trim() : value])) as T;
}

/** Rows in the list view's order: oldest first for `asc`, else newest first, so what was just created is in sight. */
export function sortRows<T extends { id: number | string; created_at?: string }>(rows: readonly T[], sortBy: SortOrder): T[] {
  const sign = sortBy === 'asc' ? 1 : -1;
  const order = (a: T, b: T) => String(a.created_at ?? '').localeCompare(String(b.created_at ?? '')) || Number(a.id) - Number(b.id);
  return [...rows].sort((a, b) => sign * order(a, b));
}
