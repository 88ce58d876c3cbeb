/**
 * Money in integer kuruş, so sums are exact: 0.1 + 0.2 lira is 30 kuruş, not 0.30000000000000004.
 * Every figure the panel adds (balances, ledger totals, report totals) goes through here.
 */
export type Kurus = number;

const DECIMAL = /^([+-])?(\d*)(?:\.(\d*))?$/;

/**
 * A number or numeric text ("1234.5", "-0.30", 12.25) in kuruş, read from its decimal digits; a third
 * decimal rounds half away from zero. Null for anything that is not a number.
 */
export function toKurus(value: unknown): Kurus | null {
  if (typeof value === 'number') {
    if (!Number.isFinite(value)) return null;
    const text = String(value);
    // Exponent forms (1e-7, 1e21) have no digits to read; they are far from any real amount.
    return DECIMAL.test(text) ? fromDecimalText(text) : Math.round(value * 100);
  }
  if (typeof value !== 'string') return null;
  return fromDecimalText(value.trim());
}

function fromDecimalText(text: string): Kurus | null {
  const match = DECIMAL.exec(text);
  if (!match) return null;
  const [, sign, whole = '', fraction = ''] = match;
  if (whole === '' && fraction === '') return null;
  let kurus = Number(whole || '0') * 100 + Number(`${fraction}00`.slice(0, 2));
  if ((fraction[2] ?? '0') >= '5') kurus += 1;
  return sign === '-' && kurus !== 0 ? -kurus : kurus;
}

/** The sum in kuruş; values that are not numbers count as 0. */
export function sumKurus(values: Iterable<unknown>): Kurus {
  let total = 0;
  for (const value of values) total += toKurus(value) ?? 0;
  return total;
}

/** Back to a wire (and formatter) number of lira: 123456 → 1234.56. */
export const kurusToNumber = (kurus: Kurus): number => kurus / 100;

/** Lira values added exactly, as a number of lira. */
export const addMoney = (...values: unknown[]): number => kurusToNumber(sumKurus(values));

/** "1234.50": the plain text of an amount with a full stop, as some endpoints take it. */
export function kurusToText(kurus: Kurus): string {
  const abs = Math.abs(kurus);
  return `${kurus < 0 ? '-' : ''}${Math.floor(abs / 100)}.${String(abs % 100).padStart(2, '0')}`;
}
