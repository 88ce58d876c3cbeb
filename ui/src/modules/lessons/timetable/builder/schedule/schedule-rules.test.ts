import { describe, expect, it } from 'vitest';
import { placeLesson } from '../../placement';
import { sectionStatus } from '../../stats';
import { directory, lesson, makeModel } from '../../test-fixtures';
import type { Issue } from '../../types';
import {
  arrowMove, dragCardText, editToast, generationScope, issueTarget, nextAfterPlacing, outcomeText, progressPercent, rebuildQuestion, shownParts,
  summarySentence, trayClick, trayReasons, trayRows, unplacedText,
} from './schedule-rules';

const shared = (id: string) => ({ subject: `Ortak ${id}`, teacherId: '2', sharedId: id });

describe('generation scope', () => {
  // 5-1 ~ 5-2 ~ 6-1 through two shared lessons (a chain), 6-2 alone, 7-1 shares with 5-1 but has no other rows.
  const model = makeModel({
    sections: [
      { key: '5-1', plan: [{ subject: 'Mat', teacherId: '1' }, shared('a')] },
      { key: '5-2', plan: [shared('a'), shared('b')] },
      { key: '6-1', plan: [shared('b'), { ...shared('c') }] },
      { key: '6-2', plan: [{ subject: 'Fen', teacherId: '4' }] },
      { key: '7-1', plan: [] },
    ],
  });
  it.each([
    ['nothing chosen: every planned branch', [], ['5-1', '5-2', '6-1', '6-2'], [], true],
    ['a chain grows to its end', ['5-1'], ['5-1', '5-2', '6-1'], ['5-2', '6-1'], false],
    ['from the middle of the chain', ['6-1'], ['5-1', '5-2', '6-1'], ['5-1', '5-2'], false],
    ['a branch without shared lessons stays alone', ['6-2'], ['6-2'], [], false],
    ['unplanned choices are dropped', ['7-1'], ['5-1', '5-2', '6-1', '6-2'], [], true],
  ])('%s', (_, chosen, keys, added, all) => {
    expect(generationScope(model, chosen)).toEqual({ keys, added, all });
  });

  it('ends on a cycle of shared lessons', () => {
    const cycle = makeModel({ sections: [{ key: '5-1', plan: [shared('a'), shared('c')] }, { key: '5-2', plan: [shared('a'), shared('b')] }, { key: '6-1', plan: [shared('b'), shared('c')] }] });
    expect(generationScope(cycle, ['5-2']).keys).toEqual(['5-1', '5-2', '6-1']);
  });

  it('words the rebuild question for all and for some branches', () => {
    expect(rebuildQuestion({ keys: ['a'], added: [], all: true })).toMatch(/^Bütün şubelerin/);
    expect(rebuildQuestion({ keys: ['a', 'b'], added: [], all: false })).toMatch(/^Seçili 2 şubenin .* diğer şubeler yerinde kalır/);
  });
});

describe('progress and summary texts', () => {
  it.each([
    [0, 0, 100],
    [0, 40, 0],
    [13, 40, 33],
    [27, 40, 68],
    [40, 40, 100],
  ])('%i of %i placed: %i%%', (placed, total, percent) => expect(progressPercent({ placed, total })).toBe(percent));

  it.each([
    [0, false, 'Program oluşturuldu: bütün dersler yerleşti'],
    [0, true, 'Program oluşturuldu (iyileştirme yarıda durduruldu)'],
    [3, true, '3 ders saati yerleştirilemedi. Nedenleri özetin altında.'],
  ])('%i unplaced, stopped %s', (n, stopped, text) => expect(outcomeText(n, stopped).text).toBe(text));

  const t = { sections: 2, target: 30, missing: 2, placed: 28, filled: 28, hasShared: true };
  it.each([
    [true, false, 'Plandaki 30 ders saatinden 2 saat yerleşmedi (28 saat yerleşti). Ortak dersler, dersi alan her şube için ayrı sayılır.'],
    [false, true, 'Oluşturulan 2 şubenin planındaki 30 ders saatinden 2 saat yerleşmedi (28 saat yerleşti). (İyileştirme durduruldu.) Ortak dersler, dersi alan her şube için ayrı sayılır.'],
  ])('all %s, stopped %s', (all, stopped, text) => expect(summarySentence(t, { all, keys: ['a', 'b'] }, stopped)).toBe(text));

  it('names an unplaced entry with its teacher and the shared mark only when they apply', () => {
    const entry = { sectionKey: '5-1', planItemId: 'p1', subject: 'Matematik', teacherId: '1', hours: 2, reason: '', causes: [] };
    expect(unplacedText(entry, directory)).toBe('5. Sınıf / A · Matematik (Ayşe Yılmaz) — 2 saat');
    expect(unplacedText({ ...entry, teacherId: null, sharedSections: ['5-2'] }, directory)).toBe('5. Sınıf / A · Matematik · ortak ders — 2 saat');
  });
});

describe('the board', () => {
  const parts = (n: number) => ({ subject: 'Dil', teacherId: '1', groups: Array.from({ length: n }, (_, i) => ({ subject: `G${i}`, teacherId: String(i) })) });
  it.each([
    [2, 2, 0],
    [3, 3, 0],
    [5, 2, 3],
  ])('%i parts fold to %i shown and %i more', (n, shown, more) => {
    const folded = shownParts(parts(n));
    expect([folded.parts.length, folded.more]).toEqual([shown, more]);
  });

  const days = [0, 1, 3, 5];
  it.each([
    ['ArrowDown', { day: 1, period: 2 }, { day: 3, period: 2 }],
    ['ArrowUp', { day: 3, period: 2 }, { day: 1, period: 2 }],
    ['ArrowUp', { day: 0, period: 2 }, { day: 0, period: 2 }],
    ['ArrowDown', { day: 5, period: 0 }, { day: 5, period: 0 }],
    ['ArrowRight', { day: 1, period: 5 }, { day: 1, period: 5 }],
    ['ArrowLeft', { day: 1, period: 0 }, { day: 1, period: 0 }],
    ['ArrowRight', { day: 1, period: 2 }, { day: 1, period: 3 }],
  ])('%s from %o', (key, from, to) => expect(arrowMove(key, from, days, 6)).toEqual(to));
  it('ignores other keys', () => expect(arrowMove('Enter', { day: 0, period: 0 }, days, 6)).toBeNull());
});

describe('the tray', () => {
  const model = makeModel({
    sections: [{ key: '5-1', plan: [{ subject: 'Mat', teacherId: '1', weeklyHours: 2 }, { subject: 'Fen', teacherId: '4', weeklyHours: 1 }, { subject: 'Tarih', teacherId: '2', weeklyHours: 1 }], cells: [[0, 0, 'Fen', '4'], [0, 1, 'Tarih', '2'], [0, 2, 'Tarih', '2']] }],
  });
  it('shows remaining hours, extra hours and done rows; only remaining ones drag', () => {
    expect(trayRows(sectionStatus(model, '5-1').items).map((r) => [r.subject, r.text, r.state, r.draggable])).toEqual([
      ['Mat', '2 saat', 'remaining', true],
      ['Fen', '1 saat', 'done', false],
      ['Tarih', '+1 fazla', 'extra', false],
    ]);
  });
  it('shows a reason once above the list when every row shares it', () => {
    expect(trayReasons(new Map([['a', 'kilitli'], ['b', 'kilitli']])).common).toBe('kilitli');
    expect(trayReasons(new Map([['a', 'kilitli'], ['b', null]])).common).toBeNull();
  });
  it.each([
    [null, null, 'info'],
    [{ sectionKey: '5-1', day: 0, period: 0 }, 'Öğretmen derste.', 'refused'],
    [{ sectionKey: '5-1', day: 0, period: 0 }, null, 'place'],
  ] as const)('a click with cell %o and reason %s', (cell, reason, kind) => expect(trayClick(cell, reason).kind).toBe(kind));
  it('moves the selection to the next period, staying on the last', () => {
    expect(nextAfterPlacing({ sectionKey: 'k', day: 1, period: 2 }, 6)).toEqual({ sectionKey: 'k', day: 1, period: 3 });
    expect(nextAfterPlacing({ sectionKey: 'k', day: 1, period: 5 }, 6)).toEqual({ sectionKey: 'k', day: 1, period: 5 });
  });
});

describe('drag cards and edit toasts', () => {
  const model = makeModel({
    sections: [
      { key: '5-1', plan: [{ subject: 'Mat', teacherId: '1' }, shared('a')], cells: [[0, 0, 'Mat', '1']], locks: [[0, 1]] },
      { key: '5-2', plan: [shared('a')] },
    ],
  });
  const target = (ok: boolean, occupant: boolean, changed: string[], message?: string) => ({
    day: 0, period: 0, ok, occupant: occupant ? lesson('Mat', '1') : null,
    violations: message ? [{ code: 'x', message, at: { sectionKey: '5-1', day: 0, period: 0 }, cells: [] }] : [],
    changed: changed.map((sectionKey) => ({ sectionKey, day: 0, period: 0 })),
  });
  it.each([
    ['an empty allowed slot', target(true, false, ['5-1']), 'Buraya bırakılabilir'],
    ['a shared lesson', target(true, false, ['5-1', '5-2']), 'Buraya bırakılabilir. 5. Sınıf / B şubesinin programı da değişir.'],
    ['an occupied slot', target(true, true, ['5-1']), 'Bırakınca yer değiştirir'],
    ['a refusal', target(false, false, [], 'Ayşe Yılmaz derste.'), 'Ayşe Yılmaz derste.'],
    ['a refusal without a reason', target(false, false, []), 'Buraya bırakılamaz'],
  ])('%s', (_, t, text) => expect(dragCardText(t, '5-1', directory).text).toBe(text));

  it('words refusals, shared changes and shared locks', () => {
    const refused = placeLesson(model, directory, { sectionKey: '5-1', day: 0, period: 1 }, lesson('Mat', '1'));
    expect(editToast(refused, 'place', '5-1', directory)).toEqual({ tone: 'warning', text: 'Pazartesi 2. ders sabitlenmiş; önce kilidi kaldırın.' });
    expect(editToast({ ok: false, violations: [], changed: [] }, 'clear', '5-1', directory)?.text).toBe('Hücre temizlenemedi.');
    const placed = placeLesson(model, directory, { sectionKey: '5-1', day: 1, period: 0 }, lesson('Ortak a', '2'));
    expect(editToast(placed, 'place', '5-1', directory)?.text).toBe('Ortak ders: 5. Sınıf / B şubesinin programı da değişti.');
    expect(editToast(placed, 'lock', '5-1', directory)?.text).toBe('Ortak ders: 5. Sınıf / B şubesinin kilitlendi.');
    expect(editToast(placeLesson(model, directory, { sectionKey: '5-1', day: 2, period: 0 }, lesson('Mat', '1')), 'place', '5-1', directory)).toBeNull();
  });
});

describe('where an issue leads', () => {
  const issue = (code: string, fields: Partial<Issue> = {}): Issue => ({ code, severity: 'error', message: '', cells: [], ...fields });
  const cells = [{ sectionKey: '5-1', day: 0, period: 1 }];
  it.each([
    ['plan', issue('no-periods'), { step: 'settings' }],
    ['plan', issue('no-work-days'), { step: 'settings' }],
    ['plan', issue('teacher-over-availability', { teacherId: '1' }), { step: 'teachers', teacher: '1' }],
    ['plan', issue('teacher-over-weekly-limit', { teacherId: '1' }), { step: 'teachers', teacher: '1' }],
    ['plan', issue('room-over-capacity', { roomId: 'r1' }), { step: 'settings', room: 'r1' }],
    ['plan', issue('lock-teacher-clash', { teacherId: '1', cells }), { step: 'schedule', view: 'branch', branch: '5-1', cells }],
    ['plan', issue('plan-teacher-inactive', { sectionKey: '5-1', planItemId: 'p2', teacherId: '3' }), { step: 'plan', branch: '5-1', planItem: 'p2' }],
    ['schedule', issue('teacher-clash', { teacherId: '1', cells }), { step: 'schedule', view: 'teacher', teacher: '1', cells }],
    ['schedule', issue('room-clash', { roomId: 'r1', cells }), { step: 'schedule', view: 'room', room: 'r1', cells }],
    ['schedule', issue('section-gap', { sectionKey: '5-1', cells }), { step: 'schedule', view: 'branch', branch: '5-1', cells }],
  ] as const)('%s %o', (source, i, target) => expect(issueTarget(i, source)).toEqual(target));
});
