/**
 * Dates as the service means them: the wall-clock value it states, shown the same on every computer.
 * A `WallClock` is plain fields, so no zone (and no daylight-saving gap) of this computer can shift it.
 */
export interface WallClock {
  year: number;
  /** 1–12 */
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

export const DATE_PATTERNS = {
  date: 'dd.MM.yyyy',
  dateTime: 'dd.MM.yyyy HH:mm',
  dateLong: 'dd MMMM yyyy',
  dateTimeLong: 'dd MMMM yyyy - HH:mm',
  dateTimeLongComma: 'dd MMMM yyyy, HH:mm',
  time: 'HH:mm',
  timeSeconds: 'HH:mm:ss',
  dateSlash: 'dd/MM/yyyy',
  dateDash: 'dd-MM-yyyy',
  dayMonth: 'dd.MM',
  monthYear: 'MM.yyyy',
} as const;

export type DatePattern = keyof typeof DATE_PATTERNS;

export const TURKISH_MONTHS = [
  'Ocak', 'Şubat', 'Mart', 'Nisan', 'Mayıs', 'Haziran',
  'Temmuz', 'Ağustos', 'Eylül', 'Ekim', 'Kasım', 'Aralık',
] as const;

const SERVICE_DATE =
  /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?\s*(Z|[+-]\d{2}:?\d{2})?)?$/i;

const daysInMonth = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();

function isValid(w: WallClock): boolean {
  return (
    w.month >= 1 && w.month <= 12 && w.day >= 1 && w.day <= daysInMonth(w.year, w.month) &&
    w.hour <= 23 && w.minute <= 59 && w.second <= 59
  );
}

const fromUtcInstant = (ms: number): WallClock => {
  const d = new Date(ms);
  return {
    year: d.getUTCFullYear(), month: d.getUTCMonth() + 1, day: d.getUTCDate(),
    hour: d.getUTCHours(), minute: d.getUTCMinutes(), second: d.getUTCSeconds(),
  };
};

/** A picker's or the clock's `Date` is read by its local fields: that is what the user sees and means. */
export const wallClockOfDate = (d: Date): WallClock => ({
  year: d.getFullYear(), month: d.getMonth() + 1, day: d.getDate(),
  hour: d.getHours(), minute: d.getMinutes(), second: d.getSeconds(),
});

/** The local `Date` with these fields, for pickers and date arithmetic. */
export const dateOfWallClock = (w: WallClock): Date =>
  new Date(w.year, w.month - 1, w.day, w.hour, w.minute, w.second);

/**
 * "yyyy-MM-dd" is that day; a date-time without a zone is the time it states; one with `Z` or ±hh:mm is
 * read at offset 0. Anything else (or an impossible date) gives null.
 */
export function parseWallClock(value: unknown): WallClock | null {
  if (value instanceof Date) return Number.isNaN(value.getTime()) ? null : wallClockOfDate(value);
  if (typeof value !== 'string') return null;
  const m = SERVICE_DATE.exec(value.trim());
  if (!m) return null;
  const [, y, mo, d, h = '0', mi = '0', s = '0', zone] = m;
  const fields: WallClock = {
    year: Number(y), month: Number(mo), day: Number(d), hour: Number(h), minute: Number(mi), second: Number(s),
  };
  if (!isValid(fields)) return null;
  if (!zone || zone.toUpperCase() === 'Z') return fields;
  const sign = zone.startsWith('-') ? -1 : 1;
  const digits = zone.slice(1).replace(':', '');
  const offsetMinutes = sign * (Number(digits.slice(0, 2)) * 60 + Number(digits.slice(2)));
  const stated = Date.UTC(fields.year, fields.month - 1, fields.day, fields.hour, fields.minute, fields.second);
  return fromUtcInstant(stated - offsetMinutes * 60_000);
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

/** Fills `yyyy`, `MMMM` (Turkish month name), `MM`, `dd`, `HH`, `mm`, `ss`. */
export function formatWallClock(w: WallClock, pattern: string): string {
  return pattern.replace(/yyyy|MMMM|MM|dd|HH|mm|ss/g, (token) => {
    switch (token) {
      case 'yyyy': return pad(w.year, 4);
      case 'MMMM': return TURKISH_MONTHS[w.month - 1] ?? '';
      case 'MM': return pad(w.month);
      case 'dd': return pad(w.day);
      case 'HH': return pad(w.hour);
      case 'mm': return pad(w.minute);
      default: return pad(w.second);
    }
  });
}

/** A service date (or a local `Date`) in a named pattern; the empty text when it cannot be read. */
export function formatDate(value: unknown, pattern: DatePattern = 'date', empty = ''): string {
  const w = parseWallClock(value);
  return w ? formatWallClock(w, DATE_PATTERNS[pattern]) : empty;
}

export const formatDateTime = (value: unknown, empty = ''): string => formatDate(value, 'dateTime', empty);

/** Values sent to the service, from a local `Date` or a service text. */
const sent = (pattern: string) => (value: unknown): string => {
  const w = parseWallClock(value);
  return w ? formatWallClock(w, pattern) : '';
};
export const toApiDate = sent('yyyy-MM-dd');
export const toApiDateTimeInput = sent('yyyy-MM-ddTHH:mm');
export const toApiDateTimeSeconds = sent('yyyy-MM-dd HH:mm:ss');
export const toApiDateTimeUtc = sent('yyyy-MM-ddTHH:mm:ssZ');

/** The computer's local calendar day as the service writes it. */
export const todayApiDate = (now: Date = new Date()): string => toApiDate(now);

/** "01.03.2024" typed by a user, as "2024-03-01"; null unless it is a real calendar day. */
export function parseTypedDate(text: string): string | null {
  const m = /^(\d{2})\.(\d{2})\.(\d{4})$/.exec(text.trim());
  if (!m) return null;
  const w: WallClock = { year: Number(m[3]), month: Number(m[2]), day: Number(m[1]), hour: 0, minute: 0, second: 0 };
  return isValid(w) ? formatWallClock(w, 'yyyy-MM-dd') : null;
}

/**
 * Whether a partly typed "gg.aa.yyyy" may stand: a first day digit above 3, a day outside 01–31, a first
 * month digit above 1 or a month outside 01–12 is refused; eight digits must make a real day.
 */
export function acceptsTypedDate(text: string): boolean {
  const digits = text.replace(/\D/g, '');
  if (digits.length > 8) return false;
  const [d1, d2, m1, m2] = [...digits].map(Number);
  if (d1 !== undefined && d1 > 3) return false;
  if (d2 !== undefined && (d1! * 10 + d2 < 1 || d1! * 10 + d2 > 31)) return false;
  if (m1 !== undefined && m1 > 1) return false;
  if (m2 !== undefined && (m1! * 10 + m2 < 1 || m1! * 10 + m2 > 12)) return false;
  if (digits.length === 8) return parseTypedDate(`${digits.slice(0, 2)}.${digits.slice(2, 4)}.${digits.slice(4)}`) !== null;
  return true;
}

/** Whether a partly typed "--:--" may stand: first hour digit at most 2, hour at most 23, first minute digit at most 5. */
export function acceptsTypedTime(text: string): boolean {
  const digits = text.replace(/\D/g, '');
  if (digits.length > 4) return false;
  const [h1, h2, m1] = [...digits].map(Number);
  if (h1 !== undefined && h1 > 2) return false;
  if (h2 !== undefined && h1! * 10 + h2 > 23) return false;
  return !(m1 !== undefined && m1 > 5);
}
