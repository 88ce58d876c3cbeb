import { afterAll, describe, expect, it } from 'vitest';
import {
  acceptsTypedDate, acceptsTypedTime, type DatePattern, dateOfWallClock, formatDate, parseTypedDate, toApiDate,
  toApiDateTimeInput, toApiDateTimeSeconds, toApiDateTimeUtc,
} from './date';
import { fromNow } from './relative-time';

const table: [unknown, DatePattern, string][] = [
  ['2024-03-01T23:30:00Z', 'dateTime', '01.03.2024 23:30'],
  ['2024-03-01T23:30:00.123Z', 'timeSeconds', '23:30:00'],
  ['2024-03-02T01:30:00+02:00', 'dateTime', '01.03.2024 23:30'],
  ['2024-03-01T20:30:00-0300', 'dateTime', '01.03.2024 23:30'],
  ['2024-03-10 02:30:00', 'dateTime', '10.03.2024 02:30'],
  ['2024-03-31T03:15', 'time', '03:15'],
  ['2024-03-01', 'date', '01.03.2024'],
  ['2024-03-01', 'dateLong', '01 Mart 2024'],
  ['2024-08-15T09:05:00', 'dateTimeLong', '15 Ağustos 2024 - 09:05'],
  ['2024-12-31T18:00:00', 'dateTimeLongComma', '31 Aralık 2024, 18:00'],
  ['2024-02-29', 'dateSlash', '29/02/2024'],
  ['2024-02-29', 'dateDash', '29-02-2024'],
  ['2024-02-29', 'dayMonth', '29.02'],
  ['2024-02-29', 'monthYear', '02.2024'],
  ['2023-02-29', 'date', ''],
  ['2024-13-01', 'date', ''],
  ['01.03.2024', 'date', ''],
  [null, 'date', ''],
  [1709335800000, 'date', ''],
];

const ZONES = [
  ['America/Los_Angeles', 480],
  ['Europe/Istanbul', -180],
  ['Pacific/Kiritimati', -840],
] as const;

const originalZone = process.env.TZ;
afterAll(() => {
  if (originalZone === undefined) delete process.env.TZ;
  else process.env.TZ = originalZone;
});

describe.each(ZONES)('dates on a computer in %s', (zone, januaryOffset) => {
  it('runs in that zone', () => {
    process.env.TZ = zone;
    expect(new Date(2024, 0, 15).getTimezoneOffset()).toBe(januaryOffset);
  });

  it.each(table)('%j as %s is %j', (value, pattern, text) => {
    process.env.TZ = zone;
    expect(formatDate(value, pattern)).toBe(text);
  });

  it('reads a local Date by the fields the user picked, and sends them as stated', () => {
    process.env.TZ = zone;
    const picked = new Date(2024, 2, 1, 23, 30, 5);
    expect(formatDate(picked, 'dateTime')).toBe('01.03.2024 23:30');
    expect(toApiDate(picked)).toBe('2024-03-01');
    expect(toApiDateTimeInput(picked)).toBe('2024-03-01T23:30');
    expect(toApiDateTimeSeconds(picked)).toBe('2024-03-01 23:30:05');
    expect(toApiDateTimeUtc('2024-03-02T01:30:05+02:00')).toBe('2024-03-01T23:30:05Z');
  });

  it('words relative times by the same thresholds', () => {
    process.env.TZ = zone;
    const now = dateOfWallClock({ year: 2024, month: 3, day: 15, hour: 12, minute: 0, second: 0 });
    const at = (iso: string) => fromNow(iso, now);
    expect(at('2024-03-15T11:59:20')).toBe('birkaç saniye önce');
    expect(at('2024-03-15T11:59:00')).toBe('bir dakika önce');
    expect(at('2024-03-15T11:15:31')).toBe('44 dakika önce');
    expect(at('2024-03-15T11:15:00')).toBe('bir saat önce');
    expect(at('2024-03-15T09:00:00')).toBe('3 saat önce');
    expect(at('2024-03-14T14:00:00')).toBe('bir gün önce');
    expect(at('2024-03-10T12:00:00')).toBe('5 gün önce');
    expect(at('2024-02-20T12:00:00')).toBe('24 gün önce');
    expect(at('2024-02-10T12:00:00')).toBe('bir ay önce');
    expect(at('2023-12-15T12:00:00')).toBe('3 ay önce');
    expect(at('2023-03-15T12:00:00')).toBe('bir yıl önce');
    expect(at('2021-03-15T12:00:00')).toBe('3 yıl önce');
    expect(at('2024-03-18T12:00:00')).toBe('3 gün sonra');
    expect(at('nope')).toBe('');
  });
});

it('measures a zoned instant against the real clock', () => {
  const now = new Date('2024-03-15T12:00:00Z');
  expect(fromNow('2024-03-15T14:00:00+05:00', now)).toBe('3 saat önce');
});

describe('typed dates and times', () => {
  it('reads a typed day only when it exists', () => {
    expect(parseTypedDate('29.02.2024')).toBe('2024-02-29');
    expect(parseTypedDate('29.02.2023')).toBeNull();
    expect(parseTypedDate('1.3.2024')).toBeNull();
  });

  it.each([
    ['3', true], ['4', false], ['00', false], ['32', false], ['311', true], ['312', false],
    ['3112', true], ['3113', false], ['3100', false], ['31.04.2024', false], ['30.04.2024', true],
  ])('accepts the typed date %j: %s', (text, ok) => {
    expect(acceptsTypedDate(text)).toBe(ok);
  });

  it.each([['2', true], ['3', false], ['23', true], ['24', false], ['235', true], ['236', false], ['23:59', true]])(
    'accepts the typed time %j: %s',
    (text, ok) => {
      expect(acceptsTypedTime(text)).toBe(ok);
    },
  );
});
