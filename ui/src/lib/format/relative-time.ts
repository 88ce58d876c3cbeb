import { addMonths } from 'date-fns';
import { dateOfWallClock, parseWallClock } from './date';

type Unit = 'second' | 'minute' | 'hour' | 'day' | 'month' | 'year';

/**
 * Each step either measures the difference anew in its unit or keeps the previous measure, and holds up to
 * `upTo` (rounded) of it. A count of 1 uses the previous step's singular word.
 */
const STEPS: { unit?: Unit; upTo?: number; word: (n: number) => string }[] = [
  { unit: 'second', upTo: 44, word: () => 'birkaç saniye' },
  { upTo: 89, word: () => 'bir dakika' },
  { unit: 'minute', upTo: 44, word: (n) => `${n} dakika` },
  { upTo: 89, word: () => 'bir saat' },
  { unit: 'hour', upTo: 21, word: (n) => `${n} saat` },
  { upTo: 35, word: () => 'bir gün' },
  { unit: 'day', upTo: 25, word: (n) => `${n} gün` },
  { upTo: 45, word: () => 'bir ay' },
  { unit: 'month', upTo: 10, word: (n) => `${n} ay` },
  { upTo: 17, word: () => 'bir yıl' },
  { unit: 'year', word: (n) => `${n} yıl` },
];

const MS = { second: 1000, minute: 60_000, hour: 3_600_000, day: 86_400_000 } as const;

/** Calendar months from `from` to `to`, plus the remainder as a fraction of the month it falls in. */
function monthsBetween(from: Date, to: Date): number {
  if (to.getDate() < from.getDate()) return -monthsBetween(to, from);
  const whole = (to.getFullYear() - from.getFullYear()) * 12 + (to.getMonth() - from.getMonth());
  const anchor = addMonths(from, whole);
  const behind = to.getTime() < anchor.getTime();
  const next = addMonths(from, whole + (behind ? -1 : 1));
  const span = Math.abs(next.getTime() - anchor.getTime());
  return whole + (to.getTime() - anchor.getTime()) / span;
}

function measure(unit: Unit, from: Date, to: Date): number {
  if (unit === 'month') return monthsBetween(from, to);
  if (unit === 'year') return monthsBetween(from, to) / 12;
  return (to.getTime() - from.getTime()) / MS[unit];
}

/** A zoned text is an instant; a text without a zone is this computer's wall-clock time. */
function instantOf(value: unknown): Date | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : value;
  if (typeof value !== 'string') return null;
  if (/(Z|[+-]\d{2}:?\d{2})$/i.test(value.trim()) && /[T ]\d{2}:/.test(value)) {
    const w = parseWallClock(value);
    return w ? new Date(Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute, w.second)) : null;
  }
  const w = parseWallClock(value);
  return w ? dateOfWallClock(w) : null;
}

/** "3 gün önce", "birkaç saniye sonra"; the empty text for what cannot be read. */
export function fromNow(value: unknown, now: Date = new Date()): string {
  const then = instantOf(value);
  if (!then) return '';
  let amount = 0;
  for (let i = 0; i < STEPS.length; i += 1) {
    let step = STEPS[i]!;
    if (step.unit) amount = measure(step.unit, now, then);
    const n = Math.round(Math.abs(amount));
    if (step.upTo === undefined || n <= step.upTo) {
      if (n <= 1 && i > 0) step = STEPS[i - 1]!;
      const words = step.word(n);
      return amount > 0 ? `${words} sonra` : `${words} önce`;
    }
  }
  return '';
}
