// Periods of the school day: generated from the durations, or checked after hand edits.
import type { ClassHour, TimetableSettings } from './types';

const MAX_PERIODS = 16;
const DAY_MINUTES = 24 * 60;

/** Minutes since midnight of "H:MM" or "HH:MM", or null. */
export function parseTime(text: string): number | null {
  const m = /^(\d{1,2}):(\d{2})$/.exec(text.trim());
  if (!m) return null;
  const h = Number(m[1]);
  const min = Number(m[2]);
  return h <= 23 && min <= 59 ? h * 60 + min : null;
}

export function formatTime(minutes: number): string {
  const m = ((minutes % DAY_MINUTES) + DAY_MINUTES) % DAY_MINUTES;
  return `${String(Math.floor(m / 60)).padStart(2, '0')}:${String(m % 60).padStart(2, '0')}`;
}

function floorOr(value: unknown, fallback: number, min: number): number {
  if (typeof value !== 'number' || !Number.isFinite(value)) return fallback;
  const v = Math.floor(value);
  return v < min ? fallback : v;
}

type Timing = Pick<TimetableSettings, 'dayStartTime' | 'lessonDuration' | 'breakTime' | 'lunchBreakAfter' | 'lunchBreakDuration'>;

export function generateClassHours(settings: Timing, count: number): ClassHour[] {
  const start = parseTime(String(settings.dayStartTime ?? ''));
  if (start === null) return [];
  const n = Math.min(MAX_PERIODS, Math.max(0, Number.isFinite(count) ? Math.floor(count) : 0));
  const duration = typeof settings.lessonDuration === 'number' && Number.isFinite(settings.lessonDuration) ? Math.max(1, Math.floor(settings.lessonDuration)) : 40;
  const pause = floorOr(settings.breakTime, 0, 0);
  const lunch = floorOr(settings.lunchBreakDuration, 0, 0);
  const lunchAfter = floorOr(settings.lunchBreakAfter, 0, 0);
  const out: ClassHour[] = [];
  let at = start;
  for (let i = 1; i <= n; i++) {
    out.push({ startTime: formatTime(at), endTime: formatTime(at + duration) });
    at += duration + (i === lunchAfter ? lunch : pause);
  }
  return out;
}

export function checkClassHours(periods: readonly ClassHour[]): string[] {
  const out: string[] = [];
  let previousEnd: number | null = null;
  periods.forEach((p, i) => {
    const n = i + 1;
    const start = parseTime(p.startTime);
    const end = parseTime(p.endTime);
    if (start === null || end === null) {
      out.push(`${n}. dersin saati eksik.`);
      return;
    }
    if (end <= start) out.push(`${n}. dersin bitişi başlangıcından önce.`);
    if (previousEnd !== null && start < previousEnd) out.push(`${n}. ders bir önceki dersle çakışıyor.`);
    previousEnd = end;
  });
  return out;
}
