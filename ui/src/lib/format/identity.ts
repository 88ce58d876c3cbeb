/** IBAN as sent: "TR" followed by its 24 digits, no spaces. */
export function normalizeIban(value: unknown): string {
  if (value == null) return '';
  const compact = String(value).replace(/\s/g, '').toUpperCase();
  const digits = compact.replace(/^TR/, '').replace(/\D/g, '').slice(0, 24);
  return compact === '' ? '' : `TR${digits}`;
}

/** The typing mask "TR #### #### #### #### #### ####". */
export function formatIban(value: unknown): string {
  const normalized = normalizeIban(value);
  if (normalized === '') return '';
  const groups = normalized.slice(2).match(/\d{1,4}/g) ?? [];
  return ['TR', ...groups].join(' ');
}

export const isIban = (value: unknown): boolean =>
  value != null && /^TR\d{24}$/.test(String(value).replace(/\s/g, '').toUpperCase());

/** Turkish identity number: 11 digits, no separators. */
export function normalizeIdentityNumber(value: unknown): string {
  return value == null ? '' : String(value).replace(/\D/g, '').slice(0, 11);
}

export const isIdentityNumber = (value: unknown): boolean => typeof value === 'string' && /^\d{11}$/.test(value);
