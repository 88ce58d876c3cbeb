const NAME_PAIRS = [
  ['name', 'surname'],
  ['first_name', 'last_name'],
  ['name', 'last_name'],
  ['first_name', 'surname'],
] as const;

function field(record: Record<string, unknown>, key: string): string {
  const value = record[key];
  return typeof value === 'string' ? value.trim() : typeof value === 'number' ? String(value) : '';
}

/** A person's name from whichever of the service's name fields the record carries; "İsimsiz" when none. */
export function personDisplayName(record: unknown): string {
  if (typeof record !== 'object' || record === null) return 'İsimsiz';
  const r = record as Record<string, unknown>;
  const full = field(r, 'name_lastname');
  if (full) return full;
  for (const [first, last] of NAME_PAIRS) {
    if (field(r, first) && field(r, last)) return `${field(r, first)} ${field(r, last)}`;
  }
  return field(r, 'name') || field(r, 'first_name') || 'İsimsiz';
}
