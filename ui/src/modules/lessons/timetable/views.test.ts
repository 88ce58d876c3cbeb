import { describe, expect, it } from 'vitest';
import { toSavePayload } from './storage';
import { makeModel } from './test-fixtures';
import { daysToShow, periodAtTime, readTimetableView, sectionDayLessons, teacherDayLessons } from './views';

const doc = () => {
  const model = makeModel({
    rooms: [{ id: 'r1', name: 'Lab' }],
    sections: [
      { key: '5-1', plan: [{ subject: 'Fen', teacherId: '1', roomId: 'r1' }, { groups: [{ subject: 'İng', teacherId: '2', roomId: 'r1' }, { subject: 'Alm', teacherId: '1' }] }], cells: [[0, 0, 'Fen', '1']] },
      { key: '5-2', plan: [{ subject: 'Fen', teacherId: '1', roomId: 'r1' }], cells: [[0, 0, 'Fen', '1'], [0, 2, 'Tarih', '1']] },
    ],
  });
  const saved = toSavePayload(model) as unknown as { settings: Record<string, unknown>; timetables: { schedule: unknown[][] }[] };
  saved.timetables[0]!.schedule[0]![1] = { subject: 'İng / Alm', teacher: '2', groups: [{ subject: 'İng', teacher: '2' }, { subject: 'Alm', teacher: '1' }] };
  return saved;
};

describe('read-only views', () => {
  it("lists a branch's lessons of a day with times, subjects of the parts and teachers", () => {
    const view = readTimetableView(doc());
    expect(sectionDayLessons(view, '5-1', 0)).toEqual([
      { period: 0, startTime: '08:00', endTime: '08:40', subject: 'Fen', teacherIds: ['1'] },
      { period: 1, startTime: '09:00', endTime: '09:40', subject: 'İng / Alm', teacherIds: ['2', '1'] },
    ]);
    expect(sectionDayLessons(view, '9-9', 0)).toEqual([]);
  });

  it("lists a teacher's lessons with the room only when it is one", () => {
    const view = readTimetableView(doc());
    expect(teacherDayLessons(view, '1', 0).map((l) => [l.period, l.subjects, l.sectionKeys, l.roomName])).toEqual([
      [0, ['Fen'], ['5-1', '5-2'], 'Lab'],
      [1, ['Alm'], ['5-1'], null],
      [2, ['Tarih'], ['5-2'], null],
    ]);
    expect(teacherDayLessons(view, '2', 0)[0]!.roomName).toBe('Lab');
  });

  it('shows the stored work days or Monday to Friday, plus extra days; finds the period of a time', () => {
    const d = doc();
    d.settings.workDays = [1, '3'];
    expect(daysToShow(readTimetableView(d), [5, 1])).toEqual([1, 3, 5]);
    delete d.settings.workDays;
    expect(daysToShow(readTimetableView({ ...d }))).toEqual([0, 1, 2, 3, 4]);
    const hours = readTimetableView(d).model.settings.classHours;
    expect([periodAtTime(hours, '08:00'), periodAtTime(hours, '08:40'), periodAtTime(hours, '09:39'), periodAtTime(hours, 'x')]).toEqual([0, -1, 1, -1]);
  });
});
