const LOCALE = 'tr-TR';

/** A finite number from a number or a numeric string; null for anything else. */
export function toNumber(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const n = Number(value.trim());
  return Number.isFinite(n) ? n : null;
}

const formatters = new Map<string, Intl.NumberFormat>();

/** Formatters are costly to build; one per precision is kept. */
function formatter(minDecimals: number, maxDecimals: number, compact = false): Intl.NumberFormat {
  const key = `${minDecimals}:${maxDecimals}:${compact}`;
  let f = formatters.get(key);
  if (!f) {
    f = new Intl.NumberFormat(LOCALE, {
      minimumFractionDigits: minDecimals,
      maximumFractionDigits: maxDecimals,
      signDisplay: 'negative',
      ...(compact ? { notation: 'compact' as const } : {}),
    });
    formatters.set(key, f);
  }
  return f;
}

export interface MoneyFormatOptions {
  /** The currency sign after the amount; false leaves it out. */
  symbol?: string | false;
  /** What an empty or non-numeric value shows. */
  empty?: string;
}

const withSymbol = (text: string, symbol: string | false | undefined) =>
  symbol === false || symbol === '' ? text : `${text} ${symbol ?? '₺'}`;

/** "1.234,50 ₺": two decimals with Turkish grouping, the sign after the amount. */
export function formatMoney(value: unknown, options: MoneyFormatOptions = {}): string {
  const n = toNumber(value);
  if (n === null) return options.empty ?? '';
  return withSymbol(formatter(2, 2).format(n), options.symbol);
}

/** Dashboard figures: "1,2 Mn ₺". */
export function formatCompactMoney(value: unknown, options: MoneyFormatOptions = {}): string {
  const n = toNumber(value);
  if (n === null) return options.empty ?? '';
  return withSymbol(formatter(0, 1, true).format(n), options.symbol);
}

export interface NumberFormatOptions {
  minDecimals?: number;
  maxDecimals?: number;
  empty?: string;
}

export function formatNumber(value: unknown, options: NumberFormatOptions = {}): string {
  const n = toNumber(value);
  if (n === null) return options.empty ?? '';
  const min = options.minDecimals ?? 0;
  return formatter(min, Math.max(min, options.maxDecimals ?? 3)).format(n);
}

/** "%12,50": the sign first, a fixed number of decimals. */
export function formatPercent(value: unknown, decimals = 2, empty = ''): string {
  const n = toNumber(value);
  if (n === null) return empty;
  return `%${formatter(decimals, decimals).format(n)}`;
}
