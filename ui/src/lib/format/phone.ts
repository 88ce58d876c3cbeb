/** Drops the country or trunk prefix: 12 digits starting 90, or 11 starting 0. */
function withoutPrefix(digits: string): { digits: string; reduced: boolean } {
  if (digits.length === 12 && digits.startsWith('90')) return { digits: digits.slice(2), reduced: true };
  if (digits.length === 11 && digits.startsWith('0')) return { digits: digits.slice(1), reduced: true };
  return { digits, reduced: false };
}

/**
 * The 10 digits stored and sent. A pasted "+90 …" or "0…" number loses its prefix first, so the
 * subscriber number is not cut off at its end.
 */
export function normalizePhone(value: unknown): string {
  if (value == null) return '';
  return withoutPrefix(String(value).replace(/\D/g, '')).digits.slice(0, 10);
}

/** "(555) 123-4567"; anything that is not recognisably a Turkish 10-digit number is shown as it is. */
export function formatPhone(value: unknown, empty = ''): string {
  if (value == null || String(value).trim() === '') return empty;
  const text = String(value).trim();
  if (!/^[\d\s+().-]+$/.test(text)) return text;
  const { digits, reduced } = withoutPrefix(text.replace(/\D/g, ''));
  if (text.startsWith('+') && !reduced) return text;
  if (digits.length !== 10 || digits.startsWith('0')) return text;
  return `(${digits.slice(0, 3)}) ${digits.slice(3, 6)}-${digits.slice(6)}`;
}
