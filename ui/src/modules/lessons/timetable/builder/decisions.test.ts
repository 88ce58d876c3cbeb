// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { ApiError } from '@/lib/api';
import { makeModel } from '../test-fixtures';
import type { Issue } from '../types';
import { branchEntries, selectableTeachers, subjectSuggestions } from './directory';
import { closeNeedsConfirm, leaveNeedsConfirm } from './leave';
import { cleanFileName, printTitle } from './print-titles';
import { conflictMessageOf, savedMessage, saveSteps } from './saving';
import { historyShortcut, isEditableTarget } from './shortcuts';
import { firstBranch, firstStep, stepBadges, type BadgeInput } from './steps';
import { SUBJECT_COLOUR_COUNT, subjectColourIndex } from './subject-colour';

const press = (key: string, mods: Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>> = {}) => ({
  key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...mods,
});

describe('history shortcuts', () => {
  it.each([
    [press('z', { ctrlKey: true }), 'undo'],
    [press('z', { metaKey: true }), 'undo'],
    [press('Z', { ctrlKey: true, shiftKey: true }), 'redo'],
    [press('y', { ctrlKey: true }), 'redo'],
    [press('Y', { metaKey: true, shiftKey: true }), null],
    [press('z', { ctrlKey: true, altKey: true }), null],
    [press('z'), null],
    [press('x', { ctrlKey: true }), null],
  ])('%o → %s', (key, expected) => {
    expect(historyShortcut(key, { busy: false, inField: false })).toBe(expected);
  });

  it('does nothing while generating or in a field', () => {
    expect(historyShortcut(press('z', { ctrlKey: true }), { busy: true, inField: false })).toBeNull();
    expect(historyShortcut(press('z', { ctrlKey: true }), { busy: false, inField: true })).toBeNull();
  });

  it.each([
    ['<input type="text">', true],
    ['<input type="number">', true],
    ['<input type="checkbox">', false],
    ['<textarea></textarea>', true],
    ['<div contenteditable="true"></div>', true],
    ['<button>x</button>', false],
  ])('%s keeps its own keys: %s', (html, expected) => {
    const host = document.createElement('div');
    host.innerHTML = html;
    document.body.append(host);
    const element = host.firstElementChild as HTMLElement;
    // jsdom does not compute isContentEditable.
    if (element.getAttribute('contenteditable')) Object.defineProperty(element, 'isContentEditable', { value: true });
    expect(isEditableTarget(element)).toBe(expected);
    host.remove();
  });
});

const issue = (severity: Issue['severity']): Issue => ({ code: 'x', severity, message: '', cells: [] });
const model = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Fizik' }] }, { key: '5-2' }] });
const badgeInput: BadgeInput = {
  model, workDaysPending: false, planIssues: [], scheduleIssues: [], branchesWithoutPlan: 0, overloadedTeachers: 0, unplacedHours: 0, dirty: false,
};

describe('step badges and the first step', () => {
  const noDays = { ...model, settings: { ...model.settings, workDays: [] } };
  it.each([
    ['all well', {}, { settings: 'tamam', plan: 'tamam', teachers: null, schedule: 'tamam', finish: null }],
    ['pending days, plan errors, dirty', { workDaysPending: true, planIssues: [issue('error'), issue('warning')], dirty: true }, { settings: 'onay bekliyor', plan: '1 hata', finish: 'kaydedilmedi' }],
    ['no days, branches without a plan', { model: noDays, branchesWithoutPlan: 3 }, { settings: 'eksik', plan: '3 şubenin planı eksik' }],
    ['overloads and schedule errors', { overloadedTeachers: 2, scheduleIssues: [issue('error'), issue('error')], unplacedHours: 4 }, { teachers: '2 öğretmen sınırı aşıyor', schedule: '2 hata' }],
    ['unplaced hours, warnings only', { unplacedHours: 4, scheduleIssues: [issue('warning')] }, { schedule: '4 saat yerleşmedi' }],
    // Without the employee list the checks do not run: no error counts.
    ['checks not run', { planIssues: null, scheduleIssues: null }, { plan: 'tamam', schedule: 'tamam' }],
  ] as [string, Partial<BadgeInput>, Record<string, string | null>][])('%s', (_, patch, expected) => {
    const badges = stepBadges({ ...badgeInput, ...patch });
    for (const [step, text] of Object.entries(expected)) expect(badges[step as keyof typeof badges]?.text ?? null).toBe(text);
  });

  it.each([
    [{ empty: true, sections: 0, workDaysDerived: false }, 'settings'],
    [{ empty: false, sections: 0, workDaysDerived: false }, 'settings'],
    [{ empty: false, sections: 4, workDaysDerived: true }, 'settings'],
    [{ empty: false, sections: 4, workDaysDerived: false }, 'schedule'],
  ])('%o opens on %s', (input, step) => expect(firstStep(input)).toBe(step));

  it('selects the first branch with a plan, else the first', () => {
    expect(firstBranch([{ key: '5-2' }, { key: '5-1' }], model)).toBe('5-1');
    expect(firstBranch([{ key: '7-1' }, { key: '7-2' }], model)).toBe('7-1');
    expect(firstBranch([], model)).toBeNull();
  });
});

describe('directory', () => {
  it('sorts branches by class with numbers as numbers, then appends sections without a branch', () => {
    const branches = [
      { id: 3, name: 'B', classes_id: 10, class: { id: 10, name: '10. Sınıf' } },
      { id: 1, name: 'A', classes_id: 9 },
      { id: 2, name: 'A', classes_id: 10, class: { id: 10, name: '10. Sınıf' } },
      { id: 4, name: 'Ç', classes_id: 2 },
      { id: 5, name: 'C', classes_id: 2 },
      { id: 6, name: 'A', classes_id: 77 },
    ];
    const classes = [{ id: 9, name: '9. Sınıf' }, { id: 2, name: '2. Sınıf' }];
    const withOrphan = makeModel({ sections: [{ key: '9-1' }, { key: '5-8' }] });
    const entries = branchEntries(branches, classes, withOrphan);
    expect(entries.map((e) => e.name)).toEqual(['2. Sınıf / C', '2. Sınıf / Ç', '9. Sınıf / A', '10. Sınıf / A', '10. Sınıf / B', 'Sınıf #77 / A', 'Sınıf #5 / Şube #8']);
    expect(entries.map((e) => [e.key, e.inModel, e.known]).filter(([, inModel]) => inModel)).toEqual([['9-1', true, true], ['5-8', true, false]]);
  });

  it('offers teachers only, by name, and suggests each subject once', () => {
    const employees = [
      { id: 2, name: 'Zeki', surname: 'Ak', job_id: 1, major_name: ' Fizik ', is_active: false },
      { id: 1, name: 'Ayla', surname: 'Su', job_id: 1, major_name: 'Kimya' },
      { id: 3, name: 'Cem', surname: 'Er', job_id: 2, major_name: 'Muhasebe' },
    ];
    const teachers = selectableTeachers(employees);
    expect(teachers).toEqual([
      { id: '1', name: 'Ayla Su', major: 'Kimya', active: true },
      { id: '2', name: 'Zeki Ak', major: 'Fizik', active: false },
    ]);
    expect(subjectSuggestions([{ name: 'FİZİK' }, { name: 'Biyoloji' }], teachers, model)).toEqual(['Biyoloji', 'FİZİK', 'Kimya']);
  });

  it('gives a subject one colour whatever its case or spacing', () => {
    expect(subjectColourIndex('  Matematik ')).toBe(subjectColourIndex('MATEMATİK'));
    const seen = new Set(['Matematik', 'Fizik', 'Kimya', 'Biyoloji', 'Tarih', 'Coğrafya', 'İngilizce', 'Almanca', 'Müzik', 'Resim', 'Beden Eğitimi'].map(subjectColourIndex));
    expect([...seen].every((i) => i >= 0 && i < SUBJECT_COLOUR_COUNT)).toBe(true);
    expect(seen.size).toBeGreaterThan(4);
    // h = h × 31 + code, unsigned: "ab" = 97 × 31 + 98 = 3105 → 5.
    expect(subjectColourIndex('ab')).toBe(5);
    expect(subjectColourIndex('a'.repeat(40))).toBe(Number([...'a'.repeat(40)].reduce((h, c) => (h * 31n + BigInt(c.charCodeAt(0))) % 2n ** 32n, 0n) % 10n));
  });
});

describe('saving', () => {
  it.each([
    [{ conflict: true, scheduleErrors: 3, notify: true }, ['conflict']],
    [{ conflict: false, scheduleErrors: 0, notify: false }, ['send']],
    [{ conflict: false, scheduleErrors: 2, notify: false }, ['confirm-errors', 'send']],
    [{ conflict: false, scheduleErrors: 2, notify: true }, ['confirm-errors', 'confirm-notify', 'send']],
    [{ conflict: false, scheduleErrors: 0, notify: true }, ['confirm-notify', 'send']],
  ])('%o asks %o', (state, kinds) => expect(saveSteps(state).map((s) => s.kind)).toEqual(kinds));

  it.each([
    [false, 5, 'Ders programı kaydedildi'],
    [true, 5, 'Ders programı kaydedildi. 5 hesaba bildirim gönderildi.'],
    [true, 0, 'Ders programı kaydedildi. Bildirim gönderilmedi: programı değişen şube ya da bildirim alabilecek hesap yok.'],
    [true, null, 'Ders programı kaydedildi. Bildirim gönderilemedi: sunucu bu özelliği henüz desteklemiyor.'],
  ])('notify %s, notified %s', (notify, notified, text) => expect(savedMessage(notify, notified)).toBe(text));

  it('takes a 409 as the conflict with its message, anything else not', () => {
    expect(conflictMessageOf(new ApiError({ status: 409, message: 'Başkası kaydetti.' }))).toBe('Başkası kaydetti.');
    expect(conflictMessageOf(new ApiError({ status: 409, message: ' ' }))).toBe('Ders programı siz düzenlerken başka biri tarafından kaydedildi.');
    expect(conflictMessageOf(new ApiError({ status: 500, message: 'x' }))).toBeNull();
    expect(conflictMessageOf(new Error('x'))).toBeNull();
  });
});

describe('leaving', () => {
  it.each([
    [true, '/lessons/timetable/create', '/lessons/timetable', true],
    [true, '/lessons/timetable/create', '/lessons/timetable/create', false],
    [true, '/lessons/timetable/create', '/auth/login', false],
    [false, '/lessons/timetable/create', '/dashboard', false],
  ])('dirty %s from %s to %s asks: %s', (dirty, from, to, asks) => expect(leaveNeedsConfirm(dirty, from, to)).toBe(asks));

  it('asks before closing while dirty or generating', () => {
    expect([closeNeedsConfirm(true, false), closeNeedsConfirm(false, true), closeNeedsConfirm(false, false)]).toEqual([true, true, false]);
  });
});

describe('print titles', () => {
  it.each([
    ['branch', '9. Sınıf / A', 'Ders_Programı_9. Sınıf - A'],
    ['teacher', 'Ayşe  Yılmaz', 'Ders_Programı_Ayşe Yılmaz'],
    ['room', 'Lab\\1: "Fen"', 'Derslik_Programı_Lab-1- -Fen-'],
    ['branch', null, 'Ders_Programı_Bütün_Şubeler'],
    ['teacher', null, 'Ders_Programı_Bütün_Öğretmenler'],
    ['room', null, 'Derslik_Programı_Bütün_Derslikler'],
  ] as const)('%s %s → %s', (kind, name, title) => expect(printTitle(kind, name)).toBe(title));

  it('leaves no path separator or control character in a name', () => {
    expect(cleanFileName('../../etc/x\u0000y')).toBe('..-..-etc-x-y');
  });
});
