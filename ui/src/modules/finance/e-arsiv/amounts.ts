// Invoice amounts as the portal computes them: every rounding on decimal digits and whole kuruş, never on binary
// floats (where 1.005 × 100 is 100.49999…), so an exact half kuruş always rounds up.
import { kurusToNumber, toKurus, type Kurus } from '@/lib/format';

export const VAT_RATES = [0, 1, 10, 20] as const;
export type VatRate = (typeof VAT_RATES)[number];

export interface LineInput {
  quantity: number | null;
  unitPrice: number | null;
  vatRate: number | null;
}

const QUANTITY_SCALE = 1_000_000n;
const DECIMAL = /^(\d*)(?:\.(\d*))?$/;

/** a ÷ b, halves up, for a ≥ 0 and b > 0. */
function divideHalfUp(a: bigint, b: bigint): bigint {
  return (a * 2n + b) / (2n * b);
}

/** A non-negative quantity in millionths, from its decimal digits (beyond the sixth, halves up). */
function quantityMillionths(value: number): bigint {
  const text = String(value);
  const match = DECIMAL.exec(text);
  if (!match) return BigInt(Math.round(value * 1_000_000));
  const [, whole = '', fraction = ''] = match;
  const digits = BigInt(`${whole || '0'}${fraction}`);
  const scale = 10n ** BigInt(fraction.length);
  return divideHalfUp(digits * QUANTITY_SCALE, scale);
}

/** r(x): x to whole kuruş, halves up, read from its decimal digits. */
export function roundKurus(value: number): Kurus {
  return toKurus(value) ?? 0;
}

export interface LineAmounts {
  unitKurus: Kurus;
  amountKurus: Kurus;
  vatKurus: Kurus;
}

/** u = r(unit price), a = r(u × q) with a missing or zero quantity counting 1, v = r(a × rate ÷ 100). */
export function lineAmounts(line: LineInput): LineAmounts {
  const unitKurus = roundKurus(line.unitPrice ?? 0);
  const quantity = line.quantity ? quantityMillionths(Math.abs(line.quantity)) : QUANTITY_SCALE;
  const amount = divideHalfUp(BigInt(unitKurus) * quantity, QUANTITY_SCALE);
  const vat = divideHalfUp(amount * BigInt(line.vatRate ?? 0), 100n);
  return { unitKurus, amountKurus: Number(amount), vatKurus: Number(vat) };
}

export interface InvoiceTotals {
  net: number;
  vat: number;
  gross: number;
}

/** The submitted totals, in lira: Σa, Σv and their sum. The screen shows these same figures. */
export function invoiceTotals(lines: readonly LineInput[]): InvoiceTotals {
  let net = 0;
  let vat = 0;
  for (const line of lines) {
    const amounts = lineAmounts(line);
    net += amounts.amountKurus;
    vat += amounts.vatKurus;
  }
  return { net: kurusToNumber(net), vat: kurusToNumber(vat), gross: kurusToNumber(net + vat) };
}

export interface VatSplit {
  net: number;
  vat: number;
}

/** The calculator: the price without VAT and the VAT inside a gross price (unrounded; shown with two decimals). */
export function splitGross(gross: number | null, rate: number): VatSplit | null {
  if (gross == null || !Number.isFinite(gross)) return null;
  const net = gross / (1 + rate / 100);
  return { net, vat: gross - net };
}
