import { describe, expect, it } from 'vitest';
import { makeModel } from '../test-fixtures';
import type { Issue } from '../types';
import { branchLoadText, copyTargetsAll, copyTargetsOfClass, deleteRowQuestion, rowMessages, shareLabel, teacherOptions, unsplitQuestion } from './plan-rules';

const teachers = [
  { id: '1', name: 'Ayla Su', major: 'Kimya', active: true },
  { id: '2', name: 'Berk Ak', major: 'Fen Bilimleri', active: true },
  { id: '3', name: 'Cem Er', major: 'Fizik', active: false },
  { id: '4', name: 'Deniz Ay', major: '', active: true },
];

describe('plan rules', () => {
  it.each([
    ['Fizik', null, ['Ayla Su (Kimya)', 'Berk Ak (Fen Bilimleri)', 'Deniz Ay']],
    // "fen" is contained in "fen bilimleri": that teacher comes first.
    ['FEN', null, ['Berk Ak (Fen Bilimleri)', 'Ayla Su (Kimya)', 'Deniz Ay']],
    ['fizik', '3', ['Cem Er (Fizik) — pasif', 'Ayla Su (Kimya)', 'Berk Ak (Fen Bilimleri)', 'Deniz Ay']],
    ['Tarih', '9', ['Kayıtsız öğretmen (#9)', 'Ayla Su (Kimya)', 'Berk Ak (Fen Bilimleri)', 'Deniz Ay']],
  ])('for %s with %s chosen offers %o', (subject, chosen, labels) => {
    expect(teacherOptions(teachers, subject, chosen).map((o) => o.label)).toEqual(labels);
  });

  const model = makeModel({
    periods: 2,
    workDays: [0],
    sections: [
      { key: '5-1', plan: [{ subject: 'Fizik', teacherId: '1', weeklyHours: 3, sharedId: 's1' }], cells: [[0, 0, 'Fizik', '1']] },
      { key: '5-2', plan: [{ subject: 'Fizik', teacherId: '1', weeklyHours: 1, sharedId: 's1' }, { subject: 'Kimya', teacherId: '2', weeklyHours: 1 }], cells: [[0, 0, 'Fizik', '1']] },
      { key: '6-1', plan: [{ subject: 'Tarih', teacherId: '2', weeklyHours: 1 }] },
    ],
  });
  const error: Issue = { code: 'x', severity: 'error', message: 'hata', cells: [], sectionKey: '6-1', planItemId: 'p1' };

  it.each([
    ['5-1', [], { text: '3 saat', red: true }],
    ['5-2', [], { text: '2 saat', red: false }],
    ['6-1', [error], { text: '1 saat', red: true }],
    ['7-1', [], { text: 'Plan yok', red: false }],
  ] as const)('branch %s reads %o', (key, issues, expected) => expect(branchLoadText(model, key, issues)).toEqual(expected));

  it('asks before deleting a row with placed hours, naming what stays of a shared lesson', () => {
    expect(deleteRowQuestion(model, '5-1', 'p1', 'Fizik')).toBe(
      'Fizik programda 1 saat yerleşmiş. Satırı silerseniz bu saatler de programdan kaldırılır. Ortak dersin diğer şubelerdeki satırları ve saatleri kalır.',
    );
    expect(deleteRowQuestion(model, '5-2', 'p2', 'Kimya')).toBeNull();
  });

  it('shows only "Ders adını yazın." under a row without a subject', () => {
    expect(rowMessages([error], '6-1', 'p1', ' ')).toEqual(['Ders adını yazın.']);
    expect(rowMessages([error], '6-1', 'p1', 'Tarih')).toEqual(['hata']);
    expect(rowMessages([error], '6-1', 'p2', 'Tarih')).toEqual([]);
  });

  it('selects copy targets: all others, a class added to the selection, never the source or a vanished branch', () => {
    const entry = (key: string, known = true) => ({ key, classId: key.split('-')[0]!, branchId: key.split('-')[1]!, className: '', name: key, inModel: true, known });
    const entries = [entry('5-1'), entry('5-2'), entry('6-1'), entry('6-2'), entry('7-1', false)];
    expect(copyTargetsAll(entries, '5-1')).toEqual(['5-2', '6-1', '6-2']);
    expect(copyTargetsOfClass(entries, '6', '5-1', ['5-2'])).toEqual(['5-2', '6-1', '6-2']);
    expect(copyTargetsOfClass(entries, '5', '5-1', [])).toEqual(['5-2']);
  });

  it.each([
    ['5-2', '(şu an ortak)'],
    ['6-1', '(planına bu ders eklenir)'],
  ])('sharing the Fizik row of 5-1 with %s reads %s', (target, label) => {
    expect(shareLabel(model, '5-1', model.sections[0]!.plan[0]!, target)).toBe(label);
  });

  it('links an unshared row of the same lesson', () => {
    const kimya = model.sections[1]!.plan[1]!;
    const withKimya = makeModel({ sections: [{ key: '5-1', plan: [{ subject: 'Kimya', teacherId: '2' }] }, { key: '5-2', plan: [{ subject: 'kimya', teacherId: '2' }] }] });
    expect(shareLabel(withKimya, '5-1', withKimya.sections[0]!.plan[0]!, '5-2')).toBe('(planındaki aynı ders bağlanır)');
    expect(kimya.subject).toBe('Kimya');
  });

  it('asks before turning a split row back into one lesson only when other parts hold something', () => {
    const item = (groups: { subject: string; teacherId: string | null }[]) => ({ id: 'p1', subject: '', teacherId: null, weeklyHours: 1, maxPerDay: 1, block: false, groups });
    expect(unsplitQuestion(item([{ subject: 'İng', teacherId: '1' }, { subject: '', teacherId: null }]))).toBeNull();
    expect(unsplitQuestion(item([{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: null }, { subject: '', teacherId: null }]))).toBe(
      'Yalnız ilk grup (İng) tek ders olarak kalır; diğer 2 grup satırdan ve programdaki hücrelerden kaldırılır.',
    );
  });
});
