import { describe, expect, it } from 'vitest';
import { readTimetableView, toSavePayload } from '../timetable';
import { makeModel } from '../timetable/test-fixtures';
import { toApiDate } from '@/lib/format';
import { selectedLessonSentence, timetableDay, todayLessons } from './today';

// 2026-12-21 is a Monday.
const at = (day: number, time: string) => new Date(`2026-12-${String(21 + day).padStart(2, '0')}T${time}:00`);

describe("today's lessons", () => {
  it.each([
    [0, 0], [1, 1], [4, 4], [5, 5], [6, 6],
  ])('day %i after Monday is timetable day %i (Sunday is 6)', (offset, day) => expect(timetableDay(at(offset, '10:00'))).toBe(day));

  const view = readTimetableView(
    toSavePayload(makeModel({ sections: [{ key: '5-1', cells: [[0, 0, 'Fen', '1'], [0, 2, 'Mat', ''], [6, 1, 'Pazar', '1']] }], workDays: [0, 1, 2, 3, 4, 5, 6] })),
  );
  const people = { teachers: [{ id: 1, name: 'Ayşe', surname: 'Yılmaz' }], me: null };

  it.each([
    ['07:59', null], ['08:00', 0], ['08:39', 0], ['08:40', null], ['10:00', 2], ['10:40', null],
  ])('at %s the lesson on now is period %s', (time, period) => {
    const lessons = todayLessons(view, '5-1', people, at(0, time));
    expect(lessons.map((l) => l.period)).toEqual([0, 2]);
    expect(lessons.find((l) => l.now)?.period ?? null).toBe(period);
  });

  it('names the teachers, reads Sunday as day 6 and leaves empty parts out of the sentence', () => {
    const [first, second] = todayLessons(view, '5-1', people, at(0, '09:00'));
    expect(selectedLessonSentence(first!)).toBe('Seçilen ders: 1. ders · 08:00 – 08:40 · Fen · Ayşe Yılmaz. Yoklama gün ve şube için kaydedilir.');
    expect(selectedLessonSentence(second!)).toBe('Seçilen ders: 3. ders · 10:00 – 10:40 · Mat. Yoklama gün ve şube için kaydedilir.');
    expect(todayLessons(view, '5-1', people, at(6, '09:00')).map((l) => l.subject)).toEqual(['Pazar']);
    expect(todayLessons(view, '9-9', people, at(0, '09:00'))).toEqual([]);
    expect(todayLessons(undefined, '5-1', people, at(0, '09:00'))).toEqual([]);
  });

  it('takes the local calendar day', () => expect(toApiDate(new Date(2026, 0, 5, 23, 59))).toBe('2026-01-05'));
});
