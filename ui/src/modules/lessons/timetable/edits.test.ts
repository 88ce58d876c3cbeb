import { describe, expect, it } from 'vitest';
import { linkedCells, sharedLessons } from './derived';
import {
  addPlanItem, addRoom, clearSectionSchedule, copyPlan, deletePlanItem, deleteRoom, duplicatePlanItem, ensureSection, leaveShare, lockAll,
  removeSection, renameRoom, setClassHours, setTeacherSettings, setWorkDays, sharePlanItem, splitPlanItem, toggleLock, unlockAll,
  unsplitPlanItem, updatePlanItem, updateTiming,
} from './edits';
import { placeLesson } from './placement';
import { directory, lesson, makeModel, rowText } from './test-fixtures';
import type { TimetableModel } from './types';

const plan = (m: TimetableModel, key: string) => m.sections.find((s) => s.key === key)!.plan;
const section = (m: TimetableModel, key: string) => m.sections.find((s) => s.key === key)!;

describe('rooms', () => {
  const base = makeModel({
    rooms: [{ id: 'r1', name: 'Fen Laboratuvarı' }, { id: 'r3', name: 'Spor Salonu' }],
    sections: [{ key: '5-1', plan: [{ subject: 'Fen', roomId: 'r1' }, { subject: 'Dil', groups: [{ subject: 'İng', teacherId: '1', roomId: 'r1' }, { subject: 'Alm', teacherId: '2', roomId: 'r3' }] }], cells: [[0, 0, 'Fen', '']] }],
  });

  it('adds with the next id and refuses a name already used (Turkish case rules)', () => {
    const added = addRoom(base, '  Müzik Sınıfı ');
    expect(added).toMatchObject({ error: null, roomId: 'r4' });
    expect(added.model.settings.rooms.at(-1)).toEqual({ id: 'r4', name: 'Müzik Sınıfı' });
    expect(addRoom(base, 'FEN  LABORATUVARI')).toMatchObject({ model: base, error: 'Bu adda bir derslik zaten var.' });
    expect(renameRoom(base, 'r3', 'fen laboratuvarı')).toMatchObject({ model: base, error: 'Bu adda başka bir derslik var.' });
    expect(renameRoom(base, 'r3', ' Salon ').model.settings.rooms[1]).toEqual({ id: 'r3', name: 'Salon' });
  });

  it('deleting a room clears it from every item and part; lessons and cells stay', () => {
    const m = deleteRoom(base, 'r1');
    expect(m.settings.rooms.map((r) => r.id)).toEqual(['r3']);
    expect(plan(m, '5-1')[0]).not.toHaveProperty('roomId');
    expect(plan(m, '5-1')[1]!.groups).toEqual([{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: '2', roomId: 'r3' }]);
    expect(rowText(m, '5-1', 0)).toMatch(/^Fen/);
  });
});

describe('settings and sections', () => {
  it('widens grids to the new periods and never cuts a filled cell', () => {
    const m = makeModel({ periods: 3, sections: [{ key: '5-1', cells: [[0, 2, 'Fen', '']] }] });
    const fewer = setClassHours(m, [{ startTime: '08:00', endTime: '08:40' }]);
    expect(rowText(fewer, '5-1', 0)).toBe('-,-,Fen');
    expect(section(setClassHours(m, Array(5).fill({ startTime: '08:00', endTime: '08:40' })), '5-1').grid[6]).toHaveLength(5);
    const timed = updateTiming(m, { dayStartTime: '09:00', lessonDuration: 30, breakTime: 5 }, 2);
    expect(timed.settings.classHours).toEqual([{ startTime: '09:00', endTime: '09:30' }, { startTime: '09:35', endTime: '10:05' }]);
    expect(timed.settings.dayEndTime).toBe('10:05');
  });

  it('keeps work days distinct and valid, merges teacher settings', () => {
    const m = makeModel({ sections: [] });
    expect(setWorkDays(m, [4, 1, 1, 9, -1, 2.5]).settings.workDays).toEqual([1, 4]);
    const t = setTeacherSettings(m, '7', { maxDaily: 3, unavailable: [{ day: 1, period: 2 }, { day: 0, period: 4 }, { day: 1, period: 2 }] });
    expect(t.teachers['7']).toEqual({ unavailable: [{ day: 0, period: 4 }, { day: 1, period: 2 }], maxDaily: 3, weeklyHours: null, consecutiveLessons: null, extra: {} });
    expect(setTeacherSettings(t, '7', { maxDaily: 0, weeklyHours: 20 }).teachers['7']).toMatchObject({ maxDaily: null, weeklyHours: 20, unavailable: [{ day: 0, period: 4 }, { day: 1, period: 2 }] });
  });

  it('ensures, adds items to and removes sections', () => {
    const m = ensureSection(makeModel({ sections: [] }), '9', '12');
    expect(section(m, '9-12').grid.map((r) => r.length)).toEqual([6, 6, 6, 6, 6, 6, 6]);
    expect(ensureSection(m, '9', '12')).toBe(m);
    const { model, itemId } = addPlanItem(m, '9-12');
    expect(itemId).toBe('p1');
    expect(plan(model, '9-12')).toEqual([{ id: 'p1', subject: '', teacherId: null, weeklyHours: 1, maxPerDay: 2, block: true }]);
    expect(removeSection(model, '9-12').sections).toEqual([]);
  });
});

describe('plan items', () => {
  const shared = () =>
    makeModel({
      sections: [
        { key: '5-1', plan: [{ subject: 'Beden', teacherId: '2', sharedId: 's1' }, { subject: 'Matematik', teacherId: '1' }], cells: [[0, 0, 'Beden', '2'], [0, 1, 'Matematik', '1'], [1, 1, 'MATEMATİK', '1']] },
        { key: '5-2', plan: [{ subject: 'Beden', teacherId: '2', sharedId: 's1' }], cells: [[0, 0, 'Beden', '2']] },
      ],
    });

  it('an update rewrites the cells that belonged to the item and reaches the shared items', () => {
    const m = updatePlanItem(shared(), '5-1', 'p2', { subject: 'Geometri', teacherId: '4' });
    expect(rowText(m, '5-1', 0)).toBe('Beden,Geometri,-,-,-,-');
    expect(section(m, '5-1').grid[1]![1]).toEqual({ subject: 'Geometri', teacherId: '4' });
    const s = updatePlanItem(shared(), '5-1', 'p1', { teacherId: '4', weeklyHours: 3 });
    expect(plan(s, '5-2')[0]).toMatchObject({ teacherId: '4', weeklyHours: 3 });
    expect(section(s, '5-2').grid[0]![0]).toEqual({ subject: 'Beden', teacherId: '4' });
    expect(sharedLessons(s).get('s1')!.consistent).toBe(true);
  });

  it('an item without a subject leaves the grid alone when it gets one', () => {
    const m = makeModel({ sections: [{ key: '5-1', plan: [{ subject: '' }], cells: [[0, 0, 'Fen', '']] }] });
    expect(rowText(updatePlanItem(m, '5-1', 'p1', { subject: 'Kimya' }), '5-1', 0)).toBe('Fen,-,-,-,-,-');
  });

  it('deleting an item clears its cells and their locks and orphaned shared ids', () => {
    let m = shared();
    m = toggleLock(m, '5-1', { day: 0, period: 1 });
    m = deletePlanItem(m, '5-1', 'p2');
    expect(rowText(m, '5-1', 0)).toBe('Beden,-,-,-,-,-');
    expect(section(m, '5-1').locks).toEqual([]);
    m = deletePlanItem(m, '5-2', 'p1');
    expect(plan(m, '5-1')[0]).not.toHaveProperty('sharedId');
    expect(rowText(m, '5-1', 0)).toBe('Beden,-,-,-,-,-');
  });

  it('duplicates without teachers and shared id; splits and unsplits with the cells following', () => {
    const d = duplicatePlanItem(shared(), '5-1', 'p1');
    expect(plan(d, '5-1').map((i) => i.id)).toEqual(['p1', 'p3', 'p2']);
    expect(plan(d, '5-1')[1]).toEqual({ id: 'p3', subject: 'Beden', teacherId: null, weeklyHours: 2, maxPerDay: 2, block: true });

    const s = splitPlanItem(shared(), '5-1', 'p2');
    expect(plan(s, '5-1')[1]).toMatchObject({ subject: 'Matematik', teacherId: '1', groups: [{ subject: 'Matematik', teacherId: '1' }, { subject: '', teacherId: null }] });
    const withPart = updatePlanItem(s, '5-1', 'p2', { groups: [{ subject: 'Matematik', teacherId: '1' }, { subject: 'Geometri', teacherId: '4' }] });
    expect(section(withPart, '5-1').grid[1]![1]).toEqual({ subject: 'Matematik / Geometri', teacherId: '1', groups: [{ subject: 'Matematik', teacherId: '1' }, { subject: 'Geometri', teacherId: '4' }] });
    const back = unsplitPlanItem(withPart, '5-1', 'p2');
    expect(plan(back, '5-1')[1]).toEqual({ id: 'p2', subject: 'Matematik', teacherId: '1', weeklyHours: 2, maxPerDay: 2, block: true });
    expect(section(back, '5-1').grid[1]![1]).toEqual({ subject: 'Matematik', teacherId: '1' });
  });

  it('sharing links an unshared item of the same lesson; leaving in one of two branches ends the share', () => {
    const m = makeModel({
      sections: [
        { key: '5-1', plan: [{ subject: 'Müzik', teacherId: '2', weeklyHours: 1 }] },
        { key: '5-2', plan: [{ subject: 'Türkçe' }, { subject: 'müzik', teacherId: '2', weeklyHours: 3 }] },
        { key: '6-1', plan: [{ subject: 'Fen', sharedId: 's4' }] },
      ],
    });
    const s = sharePlanItem(m, '5-1', 'p1', ['5-2', '7-3']);
    expect(plan(s, '5-1')[0]!.sharedId).toBe('s5');
    expect(plan(s, '5-2')).toHaveLength(2);
    expect(plan(s, '5-2')[1]).toMatchObject({ id: 'p2', subject: 'Müzik', weeklyHours: 1, sharedId: 's5' });
    expect(plan(s, '7-3')).toEqual([{ id: 'p1', subject: 'Müzik', teacherId: '2', weeklyHours: 1, maxPerDay: 2, block: true, sharedId: 's5' }]);
    expect(plan(s, '6-1')[0]).not.toHaveProperty('sharedId');
    const two = sharePlanItem(m, '5-1', 'p1', ['5-2']);
    const left = leaveShare(two, '5-2', 'p2');
    expect([plan(left, '5-1')[0]!.sharedId, plan(left, '5-2')[1]!.sharedId]).toEqual([undefined, undefined]);
  });

  it('copies a plan renumbered, with or without teachers', () => {
    const m = makeModel({
      sections: [
        { key: '5-1', plan: [{ id: 'p7', subject: 'Fizik', teacherId: '1', sharedId: 's1' }, { subject: 'Dil', groups: [{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: '2' }] }] },
        { key: '5-2', plan: [{ subject: 'FİZİK' }, { subject: 'fizik', teacherId: '4' }], cells: [[0, 0, 'Tarih', '']] },
        { key: '6-1', plan: [{ subject: 'Fizik', sharedId: 's1' }] },
      ],
    });
    const withTeachers = copyPlan(m, '5-1', ['5-2']);
    expect(plan(withTeachers, '5-2').map((i) => [i.id, i.teacherId, i.sharedId])).toEqual([['p1', '1', undefined], ['p2', '1', undefined]]);
    const without = copyPlan(m, '5-1', ['5-2', '5-1'], false);
    expect(plan(without, '5-2')[0]!.teacherId).toBe('4');
    expect(plan(without, '5-2')[1]!.groups!.map((g) => g.teacherId)).toEqual([null, null]);
    expect(rowText(without, '5-2', 0)).toMatch(/^Tarih/);
    expect([plan(without, '5-1')[0]!.sharedId, plan(without, '6-1')[0]!.sharedId]).toEqual(['s1', 's1']);
  });
});

describe('locks and clearing with shared lessons', () => {
  const m0 = makeModel({
    sections: [
      { key: '5-1', plan: [{ subject: 'Beden', teacherId: '2', sharedId: 's1' }, { subject: 'Fen' }], cells: [[0, 3, 'Fen', '']] },
      { key: '5-2', plan: [{ subject: 'Beden', teacherId: '2', sharedId: 's1' }], cells: [[1, 1, 'Tarih', '']] },
    ],
  });
  const m = placeLesson(m0, directory, { sectionKey: '5-1', day: 0, period: 0 }, lesson('Beden', '2')).model;

  it('locks and unlocks the linked cells together', () => {
    const locked = toggleLock(m, '5-2', { day: 0, period: 0 });
    expect([section(locked, '5-1').locks, section(locked, '5-2').locks]).toEqual([[{ day: 0, period: 0 }], [{ day: 0, period: 0 }]]);
    expect(toggleLock(locked, '5-1', { day: 0, period: 0 }).sections.every((s) => s.locks.length === 0)).toBe(true);
    const all = lockAll(m, '5-1');
    expect(section(all, '5-1').locks).toEqual([{ day: 0, period: 0 }, { day: 0, period: 3 }]);
    expect(section(all, '5-2').locks).toEqual([{ day: 0, period: 0 }]);
    expect(unlockAll(all, '5-1').sections.every((s) => s.locks.length === 0)).toBe(true);
  });

  it('clearing a schedule spares lessons with a locked linked cell', () => {
    const lockedInOther = { ...m, sections: m.sections.map((s) => (s.key === '5-2' ? { ...s, locks: [{ day: 0, period: 0 }] } : s)) };
    const c = clearSectionSchedule(lockedInOther, '5-1');
    expect(rowText(c, '5-1', 0)).toBe('Beden,-,-,-,-,-');
    const all = clearSectionSchedule(m, '5-1');
    expect(rowText(all, '5-1', 0)).toBe('-,-,-,-,-,-');
    expect(rowText(all, '5-2', 0)).toBe('-,-,-,-,-,-');
    expect(rowText(all, '5-2', 1)).toBe('-,Tarih,-,-,-,-');
    expect(linkedCells(m, '5-1', 0, 0)).toHaveLength(2);
  });
});

describe('edits that change nothing', () => {
  it('return the very same model, so the editor does not turn dirty', () => {
    const m = makeModel({ teachers: { '1': { maxDaily: 2 } }, sections: [{ key: '5-1', plan: [{ subject: 'Fen', teacherId: '1' }], cells: [[0, 0, 'Fen', '1']] }] });
    expect(setWorkDays(m, [4, 3, 2, 1, 0])).toBe(m);
    expect(setClassHours(m, m.settings.classHours)).toBe(m);
    expect(setTeacherSettings(m, '1', { maxDaily: 2 })).toBe(m);
    expect(updatePlanItem(m, '5-1', 'p1', { subject: 'Fen' })).toBe(m);
    const timed = updateTiming(m, { lessonDuration: 30 });
    expect(updateTiming(timed, { lessonDuration: 30 })).toBe(timed);
    const empty = makeModel({ sections: [{ key: '5-1', locks: [[0, 0]] }] });
    for (const edit of [clearSectionSchedule(empty, '5-1'), lockAll(empty, '5-1'), deleteRoom(empty, 'r9')]) expect(edit).toBe(empty);
  });
});
