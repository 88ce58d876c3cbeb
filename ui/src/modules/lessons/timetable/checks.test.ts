import { describe, expect, it } from 'vitest';
import { setWorkDays, updatePlanItem } from './edits';
import { placeLesson } from './placement';
import { planCheck } from './plan-check';
import { scheduleCheck } from './schedule-check';
import { roomLoads, sectionStatus, teacherLoads, totals, totalsSentence } from './stats';
import { directory, lesson, makeModel, type ModelSpec } from './test-fixtures';
import type { Issue, TimetableModel } from './types';

const lab = [{ id: 'r1', name: 'Lab' }];
const one = (spec: Partial<ModelSpec> & { key?: string; plan?: Record<string, unknown>[]; cells?: [number, number, string, string][]; locks?: [number, number][] }) =>
  makeModel({ rooms: lab, ...spec, sections: spec.sections ?? [{ key: spec.key ?? '5-1', plan: spec.plan, cells: spec.cells, locks: spec.locks }] });
const fen = (extra: Record<string, unknown> = {}) => ({ subject: 'Fen', teacherId: '1', ...extra });
const two = (a: Partial<ModelSpec['sections'][0]>, b: Partial<ModelSpec['sections'][0]>, spec: Partial<ModelSpec> = {}) =>
  makeModel({ rooms: lab, ...spec, sections: [{ key: '5-1', ...a }, { key: '5-2', ...b }] });

type Case = [code: string, severity: 'error' | 'warning', message: string, model: () => TimetableModel];

const planCases: Case[] = [
  ['no-periods', 'error', 'Ders saatleri tanımlı değil.', () => one({ periods: 0, plan: [fen()] })],
  ['no-work-days', 'error', 'Çalışma günü seçilmemiş.', () => setWorkDays(one({ plan: [fen()] }), [])],
  ['lock-outside-grid', 'error', '5. Sınıf / A: sabitlenen Fen dersi (Cumartesi 1. ders) çalışılmayan bir günde ya da tanımlı ders saatlerinin dışında.', () => one({ plan: [fen()], cells: [[5, 0, 'Fen', '1']], locks: [[5, 0]] })],
  ['lock-teacher-unavailable', 'error', '5. Sınıf / A: sabitlenen Fen dersinde Ayşe Yılmaz Pazartesi 1. ders saatinde uygun değil.', () => one({ plan: [fen()], cells: [[0, 0, 'Fen', '1']], locks: [[0, 0]], teachers: { '1': { unavailable: [[0, 0]] } } })],
  ['lock-off-plan', 'warning', '5. Sınıf / A: sabitlenen Tarih dersi (Pazartesi 1. ders) ders planında yok.', () => one({ plan: [fen()], cells: [[0, 0, 'Tarih', '']], locks: [[0, 0]] })],
  ['plan-empty', 'warning', '5. Sınıf / A: ders planı boş.', () => one({ plan: [] })],
  ['plan-no-subject', 'error', '5. Sınıf / A: ders adı boş bir plan satırı var.', () => one({ plan: [{ subject: ' ', teacherId: '1' }] })],
  ['plan-no-subject', 'error', '5. Sınıf / A: İng bölünen grubunda ders adı boş bir parça var.', () => one({ plan: [{ groups: [{ subject: 'İng', teacherId: '1' }, { subject: '', teacherId: '2' }] }] })],
  ['plan-invalid-hours', 'warning', '5. Sınıf / A: Fen dersinin haftalık saati girilmemiş; ders yerleştirilmez.', () => one({ plan: [fen({ weeklyHours: 0 })] })],
  ['plan-invalid-hours', 'error', '5. Sınıf / A: Fen dersinin günlük en çok saati en az 1 olmalı.', () => updatePlanItem(one({ plan: [fen()] }), '5-1', 'p1', { maxPerDay: 0 })],
  ['plan-duplicate', 'warning', '5. Sınıf / A: FEN dersi aynı öğretmenle planda birden çok satırda; satırları birleştirin.', () => one({ plan: [fen(), fen({ subject: 'FEN' })] })],
  ['plan-daily-cap', 'error', '5. Sınıf / A: Fen haftada 5 saat ama günde en çok 1 saat × 4 gün = 4 saat yerleştirilebilir. Günlük en çok saati artırın ya da haftalık saati azaltın.', () => one({ workDays: [0, 1, 2, 3], plan: [fen({ weeklyHours: 5, maxPerDay: 1 })] })],
  ['plan-split-invalid', 'error', '5. Sınıf / A: İng / Alm bölünen grubunda Ayşe Yılmaz birden çok parçada; aynı saatte işlenen parçaların öğretmenleri farklı olmalı.', () => one({ plan: [{ groups: [{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: '1' }] }] })],
  ['plan-split-invalid', 'error', '5. Sınıf / A: İng / Alm bölünen grubunda Lab birden çok parçada; bir derslik aynı saatte tek grubu alır.', () => one({ plan: [{ groups: [{ subject: 'İng', teacherId: '1', roomId: 'r1' }, { subject: 'Alm', teacherId: '2', roomId: 'r1' }] }] })],
  ['plan-room-missing', 'error', '5. Sınıf / A: Fen dersinin dersliği derslik listesinde yok (silinmiş olabilir). Başka bir derslik seçin ya da dersliği kaldırın.', () => one({ plan: [fen({ roomId: 'r9' })] })],
  ['plan-no-teacher', 'warning', '5. Sınıf / A: Fen dersinin öğretmeni seçilmemiş; ders öğretmensiz yerleştirilir.', () => one({ plan: [fen({ teacherId: null })] })],
  ['plan-no-teacher', 'warning', '5. Sınıf / A: İng / Alm bölünen grubunda Alm parçasının öğretmeni seçilmemiş; parça öğretmensiz yerleştirilir.', () => one({ plan: [{ groups: [{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: null }] }] })],
  ['plan-teacher-missing', 'error', '5. Sınıf / A: Fen dersinin öğretmeni personel listesinde yok (silinmiş olabilir). Başka bir öğretmen seçin.', () => one({ plan: [fen({ teacherId: '99' })] })],
  ['plan-teacher-inactive', 'error', '5. Sınıf / A: Fen dersinin öğretmeni Zeynep Demir pasif. Başka bir öğretmen seçin.', () => one({ plan: [fen({ teacherId: '3' })] })],
  ['plan-teacher-days', 'error', '5. Sınıf / A: Fen haftada 10 saat ama Ayşe Yılmaz uygun olduğu günlerde bu derse en çok 8 saat girebilir (Pazartesi günü hiç uygun değil).', () => one({ periods: 2, plan: [fen({ weeklyHours: 10 })], teachers: { '1': { unavailable: [[0, 0], [0, 1]] } } })],
  [
    'plan-teacher-days', 'error', '5. Sınıf / A: İng / Alm haftada 4 saat ama Ayşe Yılmaz ve Mehmet Kaya birlikte uygun oldukları saatlerde bu derse en çok 1 saat girebilir (Salı ve Çarşamba günü hiç uygun değil).',
    () => one({ periods: 1, workDays: [0, 1, 2], plan: [{ weeklyHours: 4, groups: [{ subject: 'İng', teacherId: '1' }, { subject: 'Alm', teacherId: '2' }] }], teachers: { '1': { unavailable: [[1, 0]] }, '2': { unavailable: [[2, 0]] } } }),
  ],
  ['shared-mismatch', 'error', '5. Sınıf / A: Fen ve Kimya aynı ortak dersin satırı olarak işaretli; bir şubede ortak dersin tek satırı olabilir.', () => two({ plan: [fen({ sharedId: 's1' }), { subject: 'Kimya', teacherId: '2', sharedId: 's1' }] }, { plan: [fen({ sharedId: 's1' })] })],
  ['shared-single', 'warning', '5. Sınıf / A: Fen ortak ders olarak işaretli ama başka şubede eşi yok; tek şubenin dersi gibi yerleştirilir.', () => one({ plan: [fen({ sharedId: 's1' })] })],
  ['lock-over-plan', 'warning', '5. Sınıf / A: Fen dersinin sabitlenen saatleri (2) plandaki haftalık saati (1) aşıyor.', () => one({ plan: [fen({ weeklyHours: 1, maxPerDay: 3 })], cells: [[0, 0, 'Fen', '1'], [0, 1, 'Fen', '1']], locks: [[0, 0], [0, 1]] })],
  ['lock-daily-cap', 'error', '5. Sınıf / A: Fen dersinin Pazartesi günü sabitlenen saatleri (2) günlük en çok saati (1) aşıyor.', () => one({ plan: [fen({ weeklyHours: 3, maxPerDay: 1 })], cells: [[0, 0, 'Fen', '1'], [0, 1, 'Fen', '1']], locks: [[0, 0], [0, 1]] })],
  ['section-over-capacity', 'error', '5. Sınıf / A: planın toplamı 10 saat, haftalık kapasite 9 saat (1 saat sabitlenmiş hücrelerle kapalı). 1 saat fazla.', () => one({ periods: 2, plan: [fen({ weeklyHours: 10 })], locks: [[0, 0]] })],
  ['teacher-over-availability', 'error', 'Ayşe Yılmaz: planlardaki toplam yükü 6 saat ama haftada en çok 5 saat derse girebilir (uygun olmadığı saatler, günde en çok 1 ders düşüldü).', () => one({ plan: [fen({ weeklyHours: 6 })], teachers: { '1': { maxDaily: 1 } } })],
  ['teacher-over-weekly-limit', 'warning', 'Ayşe Yılmaz: planlardaki toplam yükü 4 saat, haftalık sınırı 3 saat.', () => two({ plan: [fen()] }, { plan: [fen()] }, { teachers: { '1': { weeklyHours: 3 } } })],
  ['room-over-capacity', 'error', 'Lab: bu dersliği isteyen derslerin toplamı 6 saat ama haftada 5 ders saati var. 1 saat fazla.', () => two({ plan: [fen({ weeklyHours: 3, maxPerDay: 1, roomId: 'r1' })] }, { plan: [fen({ teacherId: '2', weeklyHours: 3, maxPerDay: 1, roomId: 'r1' })] }, { periods: 1 })],
  [
    'shared-mismatch', 'error', 'Ortak ders Fen (5. Sınıf / A ve 5. Sınıf / B): öğretmen ve haftalık saat şubeler arasında farklı. Ortak ders bütün şubelerde aynı öğretmen, saat ve derslikle tanımlanmalı; ders yerleştirilmez.',
    () => two({ plan: [fen({ sharedId: 's1' })] }, { plan: [fen({ teacherId: '2', weeklyHours: 3, sharedId: 's1' })] }),
  ],
  ['lock-teacher-clash', 'error', 'Ayşe Yılmaz Pazartesi 1. ders saatinde birden çok şubede sabitlenmiş: 5. Sınıf / A ve 5. Sınıf / B.', () => two({ plan: [fen()], cells: [[0, 0, 'Fen', '1']], locks: [[0, 0]] }, { plan: [{ subject: 'Kimya', teacherId: '1' }], cells: [[0, 0, 'Kimya', '1']], locks: [[0, 0]] })],
  ['lock-room-clash', 'error', 'Lab Pazartesi 1. ders saatinde birden çok derse sabitlenmiş: 5. Sınıf / A ve 5. Sınıf / B.', () => two({ plan: [fen({ roomId: 'r1' })], cells: [[0, 0, 'Fen', '1']], locks: [[0, 0]] }, { plan: [{ subject: 'Kimya', teacherId: '2', roomId: 'r1' }], cells: [[0, 0, 'Kimya', '2']], locks: [[0, 0]] })],
];

const scheduleCases: Case[] = [
  ['outside-periods', 'error', '5. Sınıf / A, Pazartesi 4. ders: Fen tanımlı ders saatlerinin dışında (günde 2 ders saati var).', () => one({ periods: 2, plan: [fen()], cells: [[0, 3, 'Fen', '1']] })],
  ['non-work-day', 'error', '5. Sınıf / A, Cumartesi 1. ders: Cumartesi çalışma günü değil ama Fen var.', () => one({ plan: [fen()], cells: [[5, 0, 'Fen', '1']] })],
  ['no-subject', 'warning', '5. Sınıf / A, Pazartesi 1. ders: ders adı seçilmemiş.', () => one({ plan: [fen()], cells: [[0, 0, '', '1']] })],
  ['no-teacher', 'warning', '5. Sınıf / A, Pazartesi 1. ders: Fen dersinin öğretmeni yok.', () => one({ plan: [fen({ teacherId: null })], cells: [[0, 0, 'Fen', '']] })],
  ['teacher-unavailable', 'error', '5. Sınıf / A, Pazartesi 1. ders: Ayşe Yılmaz bu saatte uygun değil.', () => one({ plan: [fen()], cells: [[0, 0, 'Fen', '1']], teachers: { '1': { unavailable: [[0, 0]] } } })],
  ['section-gap', 'warning', '5. Sınıf / A: Pazartesi günü derslerin arasında boş saat var (2., 3. ders).', () => one({ plan: [fen({ maxPerDay: 3 })], cells: [[0, 0, 'Fen', '1'], [0, 3, 'Fen', '1']] })],
  ['plan-missing-hours', 'warning', '5. Sınıf / A: Fen dersinin 2 saati eksik (1/3).', () => one({ plan: [fen({ weeklyHours: 3 })], cells: [[0, 0, 'Fen', '1']] })],
  ['plan-extra-hours', 'warning', '5. Sınıf / A: Fen dersi plandan 1 saat fazla (2/1).', () => one({ plan: [fen({ weeklyHours: 1 })], cells: [[0, 0, 'Fen', '1'], [1, 0, 'Fen', '1']] })],
  ['subject-daily-cap', 'error', '5. Sınıf / A: Fen dersi Pazartesi günü 2 saat; günde en çok 1 saat olabilir.', () => one({ plan: [fen({ maxPerDay: 1 })], cells: [[0, 0, 'Fen', '1'], [0, 1, 'Fen', '1']] })],
  ['block-split', 'warning', '5. Sınıf / A: Fen dersinin Pazartesi günündeki saatleri bitişik değil.', () => one({ plan: [fen()], cells: [[0, 0, 'Fen', '1'], [0, 2, 'Fen', '1']] })],
  ['off-plan', 'warning', '5. Sınıf / A: Tarih dersi (Ayşe Yılmaz) ders planında yok (2 saat).', () => one({ plan: [fen({ weeklyHours: 0 })], cells: [[0, 0, 'Tarih', '1'], [1, 0, 'tarih', '1']] })],
  [
    'shared-out-of-sync', 'error', 'Ortak ders Fen (5. Sınıf / A ve 5. Sınıf / B): Pazartesi 1. ders saatinde 5. Sınıf / A şubesinde var ama 5. Sınıf / B şubesinde yok. Ortak ders bütün şubelerinde aynı saatte olmalı.',
    () => two({ plan: [fen({ sharedId: 's1' })], cells: [[0, 0, 'Fen', '1']] }, { plan: [fen({ sharedId: 's1' })] }),
  ],
  ['room-clash', 'error', 'Lab Pazartesi 1. ders saatinde 2 derste birden kullanılıyor: 5. Sınıf / A ve 5. Sınıf / B.', () => two({ plan: [fen({ roomId: 'r1' })], cells: [[0, 0, 'Fen', '1']] }, { plan: [{ subject: 'Kimya', teacherId: '2', roomId: 'r1' }], cells: [[0, 0, 'Kimya', '2']] })],
  ['teacher-inactive', 'warning', 'Zeynep Demir pasif ama programda 1 saat dersi var.', () => one({ plan: [fen({ teacherId: '3' })], cells: [[0, 0, 'Fen', '3']] })],
  ['teacher-missing', 'error', 'Kayıtsız öğretmen (#99) personel listesinde yok ama programda 1 saat dersi var.', () => one({ plan: [fen({ teacherId: '99' })], cells: [[0, 0, 'Fen', '99']] })],
  ['teacher-clash', 'error', 'Ayşe Yılmaz Pazartesi 1. ders saatinde 2 şubede birden derste: 5. Sınıf / A ve 5. Sınıf / B.', () => two({ plan: [fen()], cells: [[0, 0, 'Fen', '1']] }, { plan: [fen()], cells: [[0, 0, 'Fen', '1']] })],
  ['teacher-daily-cap', 'error', 'Ayşe Yılmaz Pazartesi günü 2 derste; günlük sınırı 1.', () => one({ plan: [fen()], cells: [[0, 0, 'Fen', '1'], [0, 1, 'Fen', '1']], teachers: { '1': { maxDaily: 1 } } })],
  ['teacher-consecutive', 'warning', 'Ayşe Yılmaz Pazartesi günü 1.–3. derslerde peş peşe 3 derste; sınırı 2.', () => one({ plan: [fen({ weeklyHours: 3, maxPerDay: 3 })], cells: [[0, 0, 'Fen', '1'], [0, 1, 'Fen', '1'], [0, 2, 'Fen', '1']], teachers: { '1': { consecutiveLessons: 2 } } })],
  ['teacher-weekly-limit', 'warning', 'Ayşe Yılmaz haftada 2 saat derste; haftalık sınırı 1 saat.', () => one({ plan: [fen()], cells: [[0, 0, 'Fen', '1'], [1, 0, 'Fen', '1']], teachers: { '1': { weeklyHours: 1 } } })],
];

const brief = (issues: Issue[]) => issues.map((i) => `${i.severity} ${i.code}: ${i.message}`);

describe('planCheck', () => {
  it.each(planCases)('%s (%s)', (code, severity, message, model) => {
    expect(brief(planCheck(model(), directory))).toContain(`${severity} ${code}: ${message}`);
  });

  it('orders errors before warnings and reports only the given branches', () => {
    const m = two({ plan: [fen({ weeklyHours: 0 }), { subject: '' }] }, { plan: [] });
    expect(brief(planCheck(m, directory))).toEqual([
      'error plan-no-subject: 5. Sınıf / A: ders adı boş bir plan satırı var.',
      'warning plan-invalid-hours: 5. Sınıf / A: Fen dersinin haftalık saati girilmemiş; ders yerleştirilmez.',
      'warning plan-no-teacher: 5. Sınıf / A: (adsız ders) dersinin öğretmeni seçilmemiş; ders öğretmensiz yerleştirilir.',
      'warning plan-empty: 5. Sınıf / B: ders planı boş.',
    ]);
    expect(planCheck(m, directory, ['5-2']).map((i) => i.code)).toEqual(['plan-empty']);
  });

  it('skips the rest of a row whose daily hours are invalid, and a shared lesson locked in two branches is no clash', () => {
    const bad = updatePlanItem(one({ plan: [fen({ teacherId: '99' })] }), '5-1', 'p1', { maxPerDay: 0 });
    expect(planCheck(bad, directory).map((i) => i.code)).toEqual(['plan-invalid-hours']);
    const shared = two({ plan: [fen({ sharedId: 's1' })], cells: [[0, 0, 'Fen', '1']], locks: [[0, 0]] }, { plan: [fen({ sharedId: 's1' })], cells: [[0, 0, 'Fen', '1']], locks: [[0, 0]] });
    expect(planCheck(shared, directory)).toEqual([]);
  });
});

describe('scheduleCheck', () => {
  it.each(scheduleCases)('%s (%s)', (code, severity, message, model) => {
    expect(brief(scheduleCheck(model(), directory))).toContain(`${severity} ${code}: ${message}`);
  });

  it('a cell outside the periods gets that issue only', () => {
    const m = one({ periods: 2, plan: [], cells: [[5, 3, '', '']] });
    expect(scheduleCheck(m, directory).map((i) => i.code)).toEqual(['outside-periods']);
  });
});

describe('shared lessons are counted once per unit', () => {
  const beden = { subject: 'Beden', teacherId: '2', sharedId: 's1', roomId: 'r1' };
  const base = two({ plan: [beden, { subject: 'Matematik', teacherId: '2', weeklyHours: 3 }] }, { plan: [beden] });
  const m = placeLesson(base, directory, { sectionKey: '5-1', day: 0, period: 0 }, lesson('Beden', '2')).model;

  it('in teacher and room loads, and in clashes', () => {
    expect(teacherLoads(m, ['2'])[0]).toMatchObject({ assigned: 1, planned: 5, perDay: [1, 0, 0, 0, 0, 0, 0], sectionKeys: ['5-1', '5-2'], availableCount: 30 });
    expect(roomLoads(m)).toEqual([{ roomId: 'r1', assigned: 1, planned: 2, capacity: 30, overCapacity: false, items: 2 }]);
    expect(scheduleCheck(m, directory).map((i) => i.code)).not.toContain('teacher-clash');
  });

  it('but once per branch in the totals, with the note', () => {
    const t = totals(m);
    expect(t).toEqual({ sections: 2, target: 7, missing: 5, placed: 2, filled: 2, hasShared: true });
    expect(totalsSentence(t)).toBe('Plandaki 7 ders saatinden 5 saat yerleşmedi (2 saat yerleşti). Ortak dersler, dersi alan her şube için ayrı sayılır.');
    expect(totalsSentence(totals(m, ['5-2']), 'Oluşturulan 1 şubenin planındaki')).toBe('Oluşturulan 1 şubenin planındaki 2 ders saatinden 1 saat yerleşmedi (1 saat yerleşti). Ortak dersler, dersi alan her şube için ayrı sayılır.');
    expect(totalsSentence(totals(makeModel({ sections: [] })))).toBe('Henüz ders planı yok.');
    expect(totalsSentence({ sections: 1, target: 3, missing: 0, placed: 3, filled: 3, hasShared: false })).toBe('Plandaki 3 ders saatinin tamamı yerleşti.');
  });

  it('section status lists placed, missing, extra and off-plan lessons', () => {
    const s = sectionStatus(placeLesson(m, directory, { sectionKey: '5-1', day: 1, period: 0 }, lesson('Tarih')).model, '5-1');
    expect(s.items.map((i) => [i.item.id, i.placed, i.target, i.missing, i.extra])).toEqual([['p1', 1, 2, 1, 0], ['p2', 0, 3, 3, 0]]);
    expect(s.offPlan.map((o) => [o.cell.subject, o.count])).toEqual([['Tarih', 1]]);
    expect(s).toMatchObject({ placedTotal: 2, targetTotal: 5, missingTotal: 4, capacity: 30, complete: false });
  });

  it('teacher loads flag limits and availability', () => {
    const limited = makeModel({ teachers: { '1': { weeklyHours: 2, maxDaily: 1, unavailable: [[0, 0], [6, 0]] } }, sections: [{ key: '5-1', plan: [fen({ weeklyHours: 3, maxPerDay: 1 })] }] });
    expect(teacherLoads(limited)[0]).toMatchObject({ teacherId: '1', planned: 3, weeklyLimit: 2, maxDaily: 1, unavailableCount: 1, availableCount: 5, overLimit: true, overloaded: true });
  });
});
