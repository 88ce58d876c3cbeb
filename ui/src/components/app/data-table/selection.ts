/** Row ids as texts, so 7 and "7" are one row. */
export type RowKey = string;

/** Ticks or unticks the given rows, keeping every row chosen on other pages. */
export function toggleRows<Row>(selected: Row[], rows: Row[], on: boolean, keyOf: (row: Row) => RowKey): Row[] {
  const keys = new Set(rows.map(keyOf));
  const rest = selected.filter((row) => !keys.has(keyOf(row)));
  return on ? [...rest, ...rows] : rest;
}

/** The selection with each row's newest copy from the rows in hand; the same array when nothing changed. */
export function refreshSelection<Row>(selected: Row[], rows: Row[], keyOf: (row: Row) => RowKey): Row[] {
  if (selected.length === 0) return selected;
  const fresh = new Map(rows.map((row) => [keyOf(row), row]));
  let changed = false;
  const next = selected.map((row) => {
    const newer = fresh.get(keyOf(row));
    if (newer === undefined || newer === row) return row;
    changed = true;
    return newer;
  });
  return changed ? next : selected;
}
