import { describe, expect, it } from 'vitest';
import { checkClassHours, generateClassHours } from './class-hours';
import { belongingItem } from './derived';
import { splitPlanItem } from './edits';
import { loadTimetable, toSavePayload } from './storage';
import { makeModel } from './test-fixtures';

const hours = (list: readonly { startTime: string; endTime: string }[]) => list.map((h) => `${h.startTime}–${h.endTime}`);
const cell = (subject: string, teacher: string | number = '') => ({ subject, teacher: teacher as string });
const row = (...cells: ({ subject: string; teacher: string } | null)[]) => cells.map((c) => c ?? cell(''));

describe('loadTimetable notes on malformed documents', () => {
  const cases: [string, unknown, string[]][] = [
    ['no document', null, []],
    ['an array as the document', [{ settings: {} }], []],
    ['a text', 'x', []],
    [
      'duplicate entries',
      { settings: { workDays: [0] }, timetables: [{ classId: '5', section: '1', schedule: [] }, { classId: 5, section: '1', schedule: [] }] },
      ['entry-duplicate:5-1 şubesinin programı kayıtta birden çok kez var; ilki kullanıldı.'],
    ],
    [
      'entries without class or branch, and not objects',
      { settings: { workDays: [0] }, timetables: [null, 7, [], { classId: ' ', section: '1' }, { section: '2' }, { classId: '5', section: '1' }] },
      ['entry-dropped:Sınıf ya da şube bilgisi olmayan 4 program kaydı okunamadı ve atlandı.'],
    ],
    [
      'plan derived from the grid',
      { settings: { workDays: [0, 1] }, timetables: [{ classId: '5', section: '1', schedule: [row(cell('Matematik', '5'))] }] },
      ['plan-derived:5-1 şubesinin ders planı mevcut programdan türetildi (1 ders).'],
    ],
    [
      'lessons beyond the periods',
      {
        settings: { workDays: [0], classHours: [{ startTime: '08:00', endTime: '08:40' }], plans: { '5-1': [] } },
        timetables: [{ classId: '5', section: '1', schedule: [row(null, null, cell('Fizik'))] }],
      },
      ['outside-periods:5-1 şubesinde tanımlı 1 ders saatinin dışında ders var.'],
    ],
    [
      'work days derived from lessons',
      { settings: { plans: { '5-1': [] } }, timetables: [{ classId: '5', section: '1', schedule: [row(cell('A')), [], row(cell('B'))] }] },
      ['work-days-derived:Çalışma günleri kayıtta yoktu; programda ders olan günlerden türetildi.'],
    ],
  ];
  it.each(cases)('%s', (_, doc, expected) => {
    const { notes } = loadTimetable(doc);
    expect(notes.map((n) => `${n.code}:${n.message}`)).toEqual(expected);
  });

  it('treats an array, a bare revision or nothing as no timetable', () => {
    for (const doc of [[], [1, 2], undefined, { revision: 'r1' }, 3]) expect(loadTimetable(doc).empty).toBe(true);
    const derived = loadTimetable({ settings: { plans: { '5-1': [] } }, timetables: [{ classId: '5', section: '1', schedule: [[cell('A')], [], [cell('B')]] }] });
    expect(derived.model.settings.workDays).toEqual([0, 2]);
    expect(loadTimetable({ settings: { workDays: [] }, timetables: [] }).model.settings.workDays).toEqual([0, 1, 2, 3, 4]);
    expect(loadTimetable({ settings: {} }).empty).toBe(false);
  });
});

describe('loadTimetable values', () => {
  it('regenerates class hours for an empty load, uses the fixed list for a stored document without them', () => {
    const empty = loadTimetable(null).model.settings;
    expect(hours(empty.classHours)).toEqual(['08:30–09:10', '09:20–10:00', '10:10–10:50', '11:00–11:40', '12:25–13:05', '13:15–13:55', '14:05–14:45', '14:55–15:35']);
    expect(empty.dayEndTime).toBe('15:35');
    expect(empty.workDays).toEqual([0, 1, 2, 3, 4]);
    const stored = loadTimetable({ settings: {} }).model.settings;
    expect(hours(stored.classHours)[4]).toBe('11:50–12:30');
  });

  it('reads settings tolerantly', () => {
    const s = loadTimetable({
      settings: {
        lunchBreakAfter: 0, lessonDuration: -5, lunchBreakDuration: 'x', dayStartTime: '  ', workDays: ['2', 0, 0, 9, 1.5, '4'],
        classHours: [{ startTime: 800, endTime: '08:40' }, 'bad'],
        rooms: [{ id: 'r1', name: '' }, { id: 'r1', name: 'İkinci' }, { id: '', name: 'x' }, { id: 'r2', name: ' Lab ' }],
      },
    }).model.settings;
    expect(s.lunchBreakAfter).toBe(0);
    expect(s.breakTime).toBe(10);
    expect(s.lessonDuration).toBe(40);
    expect(s.lunchBreakDuration).toBe(45);
    expect(s.dayStartTime).toBe('08:30');
    expect(s.workDays).toEqual([0, 2, 4]);
    expect(s.classHours).toEqual([{ startTime: '800', endTime: '08:40' }, { startTime: '', endTime: '' }]);
    expect(s.rooms).toEqual([{ id: 'r1', name: 'r1' }, { id: 'r2', name: 'Lab' }]);
  });

  it('derives a plan item from three Matematik cells, two of them on Tuesday', () => {
    const { model } = loadTimetable({
      settings: { workDays: [0, 1] },
      timetables: [{ classId: '5', section: '1', schedule: [row(cell('Matematik', '5')), row(cell('Matematik', 5), cell(' matematik ', '5'))] }],
    });
    expect(model.sections[0]!.plan).toEqual([{ id: 'p1', subject: 'Matematik', teacherId: '5', weeklyHours: 3, maxPerDay: 2, block: true }]);
  });

  it('reads plan items, repairing ids and values', () => {
    const { model } = loadTimetable({
      settings: {
        plans: {
          '5-1': [
            { id: 'p2', subject: ' Fizik ', teacherId: '', weeklyHours: 2.7, maxPerDay: 0, block: 'x', roomId: 'r1' },
            { id: 'p2', subject: 'Kimya', teacherId: 7, weeklyHours: -1, maxPerDay: 3.9 },
            'junk',
            { subject: 'Dil', groups: [{ subject: 'İngilizce', teacherId: '1', roomId: 'r1' }, { subject: 'Almanca', teacherId: '' }], roomId: 'r9' },
            { id: 'p9', subject: 'Tek', groups: [{ subject: 'x' }] },
          ],
        },
      },
    });
    expect(model.sections.map((s) => s.key)).toEqual(['5-1']);
    expect(model.sections[0]!.plan).toEqual([
      { id: 'p2', subject: 'Fizik', teacherId: null, weeklyHours: 2, maxPerDay: 2, block: true, roomId: 'r1' },
      { id: 'p3', subject: 'Kimya', teacherId: '7', weeklyHours: 0, maxPerDay: 3, block: true },
      { id: 'p4', subject: 'İngilizce / Almanca', teacherId: '1', weeklyHours: 0, maxPerDay: 2, block: true, groups: [{ subject: 'İngilizce', teacherId: '1', roomId: 'r1' }, { subject: 'Almanca', teacherId: null }] },
      { id: 'p9', subject: 'Tek', teacherId: null, weeklyHours: 0, maxPerDay: 2, block: true },
    ]);
  });

  it('reads cells, split cells, locks, keys of plans and locks without an entry, and teacher settings', () => {
    const { model } = loadTimetable({
      settings: {
        workDays: [0],
        locks: { '5-1': [[0, 1], [0, 0], [0, 0], [7, 0], [1, -1], ['1', 2]], '6-2': [[1, 1]], 'bad': [[0, 0]] },
        plans: { '5-1': [], 'x-': [] },
      },
      timetables: [{ classId: '5', section: '1', schedule: [[{ subject: 'Dil', teacher: '1', groups: [{ subject: 'İng', teacher: 1 }, { subject: 'Alm', teacher: '2' }] }, { subject: '', teacher: '' }, 'x']] }],
      teacher_settings: { ' 7 ': { unavailable: [[0, 2], [0, 1]], maxDaily: 3.5, weeklyHours: 0, consecutiveLessons: -2, color: 'red' }, '': {}, '8': 5 },
    });
    const [a, b] = model.sections;
    expect(a!.grid[0]![0]).toEqual({ subject: 'İng / Alm', teacherId: '1', groups: [{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: '2' }] });
    expect(a!.grid.every((r) => r.length === 8)).toBe(true);
    expect(a!.locks).toEqual([{ day: 0, period: 0 }, { day: 0, period: 1 }]);
    expect(b).toMatchObject({ key: '6-2', classId: '6', sectionId: '2', locks: [{ day: 1, period: 1 }] });
    expect(model.sections).toHaveLength(2);
    expect(model.teachers).toEqual({ '7': { unavailable: [{ day: 0, period: 1 }, { day: 0, period: 2 }], maxDaily: 3, weeklyHours: null, consecutiveLessons: null, extra: { color: 'red' } } });
  });
});

describe('toSavePayload', () => {
  const doc = {
    settings: {
      theme: { a: 1 }, breakTime: 5, lunchBreakAfter: 0, lunchBreakDuration: 30, classHours: [{ startTime: '08:00', endTime: '08:40' }],
      dayStartTime: '08:00', dayEndTime: '08:40', lessonDuration: 40, workDays: [0, 1],
      plans: { '5-1': [{ id: 'p1', subject: 'Fizik', teacherId: '3', weeklyHours: 2, maxPerDay: 2, block: true, roomId: 'r1', sharedId: 's1' }], '5-2': [{ id: 'p1', subject: 'Fizik', teacherId: '3', weeklyHours: 2, maxPerDay: 2, block: false, sharedId: 's1' }] },
      locks: { '5-1': [[0, 0]] },
      rooms: [{ id: 'r1', name: 'Lab' }],
    },
    timetables: [
      { classId: '5', section: '1', schedule: [[{ subject: 'Fizik', teacher: '3' }], [], [], [], [], [], []] },
      { classId: '5', section: '2', schedule: [[], [{ subject: '', teacher: '' }, { subject: 'Fizik', teacher: '3' }], [], [], [], [], []] },
    ],
    teacher_settings: { '3': { note: 'x', consecutiveLessons: 0, weeklyHours: 0, maxDaily: 2 }, '4': { unavailable: [[1, 0]], consecutiveLessons: 3, weeklyHours: 10 } },
  };

  it('writes the stored document with unknown keys kept, and loads back to the same model', () => {
    const { model } = loadTimetable(doc);
    const saved = toSavePayload(model);
    expect(Object.keys(saved.settings)).toEqual(['theme', 'breakTime', 'lunchBreakAfter', 'lunchBreakDuration', 'classHours', 'dayStartTime', 'dayEndTime', 'lessonDuration', 'workDays', 'plans', 'locks', 'rooms']);
    expect(saved.settings.theme).toEqual({ a: 1 });
    expect(saved.timetables[1]!.schedule[1]).toEqual([{ subject: '', teacher: '' }, { subject: 'Fizik', teacher: '3' }]);
    expect(saved.timetables.map((t) => t.schedule.map((r) => r.length).join())).toEqual(['1,1,1,1,1,1,1', '2,2,2,2,2,2,2']);
    expect(saved.teacher_settings).toEqual({
      '3': { note: 'x', consecutiveLessons: 0, weeklyHours: 0, maxDaily: 2 },
      '4': { consecutiveLessons: 3, weeklyHours: 10, unavailable: [[1, 0]] },
    });
    const again = loadTimetable(JSON.parse(JSON.stringify(saved)));
    expect(again.notes.map((n) => n.code)).toEqual(['outside-periods']);
    expect(again.model).toEqual(model);
  });

  it('leaves out locks and rooms when there are none, and keeps a "__proto__" key as data', () => {
    const saved = toSavePayload(loadTimetable(JSON.parse('{"settings":{"__proto__":{"x":1}},"teacher_settings":{"__proto__":{"k":1}}}')).model);
    expect('locks' in saved.settings || 'rooms' in saved.settings).toBe(false);
    expect(Object.getOwnPropertyDescriptor(saved.settings, '__proto__')?.value).toEqual({ x: 1 });
    expect(Object.getOwnPropertyDescriptor(saved.teacher_settings, '__proto__')?.value).toMatchObject({ k: 1 });
  });
});

describe('split lessons across a save', () => {
  it('a placed lesson whose item was just split (one part still empty) stays that item\'s lesson', () => {
    const m = splitPlanItem(makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Fizik', teacherId: '1' }], cells: [[0, 0, 'Fizik', '1']] }] }), '5-1', 'p1');
    const again = loadTimetable(JSON.parse(JSON.stringify(toSavePayload(m)))).model;
    expect(again).toEqual(m);
    const s = again.sections[0]!;
    expect(belongingItem(s.plan, s.grid[0]![0]!)?.id).toBe('p1');
  });

  it('a stored cell whose parts are all empty is an empty slot', () => {
    const { model } = loadTimetable({ settings: { plans: { '5-1': [] } }, timetables: [{ classId: '5', section: '1', schedule: [[{ subject: '', teacher: '', groups: [{ subject: ' ', teacher: '' }, {}] }]] }] });
    expect(model.sections[0]!.grid[0]![0]).toBeNull();
  });
});

describe('class hours', () => {
  const base = { dayStartTime: '08:00', lessonDuration: 40, breakTime: 10, lunchBreakAfter: 2, lunchBreakDuration: 30 };
  it('generates periods from the durations', () => {
    expect(hours(generateClassHours(base, 3))).toEqual(['08:00–08:40', '08:50–09:30', '10:00–10:40']);
    expect(generateClassHours(base, 20)).toHaveLength(16);
    expect(generateClassHours(base, -1)).toEqual([]);
    expect(generateClassHours({ ...base, dayStartTime: '24:00' }, 3)).toEqual([]);
    expect(hours(generateClassHours({ ...base, dayStartTime: '23:30', lessonDuration: Number.NaN, breakTime: -3, lunchBreakAfter: 0 }, 2))).toEqual(['23:30–00:10', '00:10–00:50']);
    expect(hours(generateClassHours({ ...base, dayStartTime: '8:05', lessonDuration: 0.5 }, 1))).toEqual(['08:05–08:06']);
  });

  it('reports missing, reversed and overlapping periods', () => {
    expect(
      checkClassHours([
        { startTime: '08:00', endTime: '08:40' },
        { startTime: '', endTime: '09:00' },
        { startTime: '08:30', endTime: '08:20' },
        { startTime: '09:00', endTime: '09:40' },
      ]),
    ).toEqual(['2. dersin saati eksik.', '3. dersin bitişi başlangıcından önce.', '3. ders bir önceki dersle çakışıyor.']);
  });
});
