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

/** IBAN lengths by country (ISO 13616 registry); the panel's accounts are Turkish, the rest for pasted foreign ones. */
const IBAN_LENGTHS: Readonly<Record<string, number>> = {
  TR: 26, DE: 22, GB: 22, FR: 27, NL: 18, BE: 16, IT: 27, ES: 24, AT: 20, CH: 21, AZ: 28, GR: 27,
};

/**
 * ISO 13616: a known country with its length and pattern (Turkish IBANs are digits after "TR") and the
 * mod-97 check digits. Spaces and lower case are accepted.
 */
export function isValidIban(value: unknown): boolean {
  if (value == null) return false;
  const iban = String(value).replace(/\s/g, '').toUpperCase();
  const country = iban.slice(0, 2);
  if (iban.length !== IBAN_LENGTHS[country] || !/^[A-Z]{2}\d{2}[A-Z0-9]+$/.test(iban)) return false;
  if (country === 'TR' && !/^TR\d{24}$/.test(iban)) return false;
  const rearranged = iban.slice(4) + iban.slice(0, 4);
  let remainder = 0;
  for (const ch of rearranged) {
    const digits = ch >= 'A' ? String(ch.charCodeAt(0) - 55) : ch;
    for (const d of digits) remainder = (remainder * 10 + Number(d)) % 97;
  }
  return remainder === 1;
}

export const isIban = (value: unknown): boolean =>
  value != null && /^TR\d{24}$/.test(String(value).replace(/\s/g, '').toUpperCase());

/** Turkish identity number: 11 digits, no separators. */
export function normalizeIdentityNumber(value: unknown): string {
  return value == null ? '' : String(value).replace(/\D/g, '').slice(0, 11);
}

export const isIdentityNumber = (value: unknown): boolean => typeof value === 'string' && /^\d{11}$/.test(value);
