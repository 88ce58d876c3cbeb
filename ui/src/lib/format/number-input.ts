import { toNumber } from './numbers';

const group = (digits: string) => digits.replace(/\B(?=(\d{3})+(?!\d))/g, '.');

export interface MoneyInputOptions {
  allowNegative?: boolean;
}

/**
 * What a money field holds once typed: "." groups thousands, "," separates at most two decimals, " ₺" follows.
 * Returns null for an empty field.
 */
export function parseMoneyInput(text: string, options: MoneyInputOptions = {}): number | null {
  return parseLocaleNumber(text, 2, options.allowNegative ?? true);
}

/** The text a money field shows for a number: "1.234,50". */
export function formatMoneyInput(value: unknown): string {
  const n = toNumber(value);
  if (n === null) return '';
  const [whole = '0', fraction = '00'] = Math.abs(n).toFixed(2).split('.');
  return `${n < 0 && Number(n.toFixed(2)) !== 0 ? '-' : ''}${group(whole)},${fraction}`;
}

export interface NumberInputOptions {
  decimals?: number;
  allowNegative?: boolean;
  grouping?: boolean;
}

/** Whole numbers unless decimals are allowed; no sign unless negatives are allowed. */
export function parseNumberInput(text: string, options: NumberInputOptions = {}): number | null {
  return parseLocaleNumber(text, options.decimals ?? 0, options.allowNegative ?? false);
}

export function formatNumberInput(value: unknown, options: NumberInputOptions = {}): string {
  const n = toNumber(value);
  if (n === null) return '';
  const decimals = options.decimals ?? 0;
  const [whole = '0', fraction] = Math.abs(n).toFixed(decimals).split('.');
  const sign = n < 0 && (options.allowNegative ?? false) ? '-' : '';
  const wholeText = options.grouping ? group(whole) : whole;
  return fraction === undefined ? `${sign}${wholeText}` : `${sign}${wholeText},${fraction}`;
}

/** Turkish-typed digits to a number: "." is grouping, "," the decimal mark; extra decimals are cut, not rounded. */
function parseLocaleNumber(text: string, decimals: number, allowNegative: boolean): number | null {
  const cleaned = text.replace(/₺|TL/gi, '').replace(/\s/g, '').replace(/\./g, '');
  if (cleaned === '' || cleaned === '-') return null;
  const negative = cleaned.startsWith('-');
  if (negative && !allowNegative) return null;
  const [whole = '', fraction = ''] = cleaned.replace(/^-/, '').split(',', 2);
  if (!/^\d*$/.test(whole) || !/^\d*$/.test(fraction) || whole + fraction === '') return null;
  const kept = fraction.slice(0, decimals);
  const n = Number(`${whole || '0'}${kept ? `.${kept}` : ''}`);
  return negative && n !== 0 ? -n : n;
}

/** A grade as typed: a sign, digits and at most ten decimals (a comma read as the point). */
export const GRADE_PATTERN = /^-?\d*(?:[.,]\d{0,10})?$/;
