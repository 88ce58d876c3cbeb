const pad = (value: number, width = 2) => String(value).padStart(width, '0');

/**
 * The text a date cell shows. The reader builds dates whose UTC fields hold the sheet's wall-clock value, so the
 * machine's time zone never shifts them. Dates before 1900 are what time-only cells read as: the time alone.
 */
export function dateDisplayText(date: Date, dateFormat: string): string {
  const ms = Math.round(date.getTime() / 1000) * 1000;
  if (!Number.isFinite(ms)) return '';
  const rounded = new Date(ms);
  const hours = rounded.getUTCHours();
  const minutes = rounded.getUTCMinutes();
  const seconds = rounded.getUTCSeconds();
  const time = `${pad(hours)}:${pad(minutes)}${seconds === 0 ? '' : `:${pad(seconds)}`}`;
  const year = rounded.getUTCFullYear();
  if (year < 1900) return time;
  const day = dateFormat
    .replace(/yyyy/i, pad(year, 4))
    .replace(/mm/i, pad(rounded.getUTCMonth() + 1))
    .replace(/dd/i, pad(rounded.getUTCDate()));
  return hours === 0 && minutes === 0 && seconds === 0 ? day : `${day} ${time}`;
}
