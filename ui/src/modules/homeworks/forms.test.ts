import { describe, expect, it } from 'vitest';
import { GRADE_PATTERN } from '@/lib/format';
import type { Homework, HomeworkStudent } from './api';
import {
  completeBody, createBody, createSchema, deadlineDisplay, emptyGradeRows, gradingRoute, rateDisplay,
  updateBody, updateSchema, type CreateValues, type UpdateValues,
} from './forms';

const now = new Date(2025, 11, 20, 12, 0, 0);
const HOUR = 3_600_000;
const at = (hours: number) => {
  const d = new Date(now.getTime() + hours * HOUR);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
};

describe('deadlineDisplay', () => {
  it.each([
    ['two days ahead is soon', at(48 + 1), { text: '2 gün sonra', danger: true, label: 'Kalan süre' }],
    ['just over one day ahead is soon', at(25), { text: 'bir gün sonra', danger: true, label: 'Kalan süre' }],
    ['three whole days ahead is not', at(72 + 1), { text: '3 gün sonra', danger: false, label: 'Kalan süre' }],
    ['later today is not soon (d = 0)', at(5), { text: '5 saat sonra', danger: false, label: 'Kalan süre' }],
    ['hours ago is elapsed but not yet over (d truncates to 0)', at(-5), { text: '5 saat önce', danger: false, label: 'Geçen süre' }],
    ['yesterday is over', at(-25), { text: 'Süre Doldu', danger: true, label: 'Geçen süre' }],
    ['a date-only deadline is that day at midnight', '2025-12-23', { text: '3 gün sonra', danger: true, label: 'Kalan süre' }],
    ['an unreadable deadline', 'yarın', { text: '-', danger: false, label: 'Kalan süre' }],
  ])('%s', (_, deadline, expected) => {
    expect(deadlineDisplay(deadline, now)).toEqual(expected);
  });
});

describe('rateDisplay', () => {
  it.each([
    [79.994, '79,99', 'primary'],
    [80, '80,00', 'success'],
    ['85.5', '85,50', 'success'],
    [0, '0,00', 'primary'],
    [undefined, '0,00', 'primary'],
  ])('%s → %s %s', (value, text, tone) => {
    expect(rateDisplay(value)).toEqual({ text, tone });
  });
});

const pdf = new File(['%PDF'], 'ödev.pdf', { type: 'application/pdf' });
const base: CreateValues = {
  individual: false, classes_id: 1, classes_branch_id: 2, students: [], lessons_id: 3, documents: [pdf],
  homework_details: '<p>Sayfa 12</p>', homework_time: '2025-12-22',
};

describe('createBody', () => {
  it('sends a branch homework with one part per file and no students', () => {
    const form = createBody(base, 1);
    expect(form.getAll('documents')).toHaveLength(1);
    expect((form.get('documents') as File).name).toBe('ödev.pdf');
    expect(Object.fromEntries([...form.entries()].filter(([k]) => k !== 'documents'))).toEqual({
      company_id: '1', classes_id: '1', classes_branch_id: '2', lessons_id: '3', homework_details: '<p>Sayfa 12</p>',
      homework_time: '2025-12-22', registration_ids: '[]', individual_assignment: 'false',
    });
  });

  it('sends two chosen students as the JSON text of two value/label pairs', () => {
    const students = [{ value: 7, label: 'Ali Yıldız' }, { value: 9, label: 'Elif Kaya' }];
    const form = createBody({ ...base, individual: true, students, documents: [] }, 1);
    expect(JSON.parse(form.get('registration_ids') as string)).toEqual(students);
    expect(form.get('individual_assignment')).toBe('true');
    expect(form.get('classes_id')).toBe('');
    expect(form.getAll('documents')).toEqual([]);
  });
});

const messages = (r: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) =>
  Object.fromEntries((r.error?.issues ?? []).map((i) => [i.path.join('.'), i.message]));

describe('dialog rules', () => {
  const schema = createSchema('2025-12-20');
  it.each([
    ['a valid branch homework', {}, {}],
    ['today is allowed', { homework_time: '2025-12-20' }, {}],
    ['branch mode needs class and branch', { classes_id: null, classes_branch_id: null }, { classes_id: 'Sınıf belirtin.', classes_branch_id: 'Şube belirtin.' }],
    ['individual mode needs a student, not a branch', { individual: true, classes_id: null }, { students: 'En az bir kayıt ID belirtmelisiniz.' }],
    ['a past deadline', { homework_time: '2025-12-19' }, { homework_time: 'Ödev bitiş tarihini geçmiş bir tarih belirtemezsiniz.' }],
    ['no deadline', { homework_time: '' }, { homework_time: 'Lütfen ödev bitiş tarihini belirtin.' }],
    ['markup alone is no description', { homework_details: '<p><b>ab</b></p>' }, { homework_details: 'Ödev açıklaması belirtin.' }],
    ['no lesson', { lessons_id: undefined }, { lessons_id: 'Ders belirtin.' }],
    ['an empty form names every field at once', { classes_id: null, classes_branch_id: null, lessons_id: undefined, homework_details: '', homework_time: '' }, {
      classes_id: 'Sınıf belirtin.', classes_branch_id: 'Şube belirtin.', lessons_id: 'Ders belirtin.',
      homework_details: 'Ödev açıklaması belirtin.', homework_time: 'Lütfen ödev bitiş tarihini belirtin.',
    }],
  ])('create: %s', (_, change, expected) => {
    expect(messages(schema.safeParse({ ...base, ...change }))).toEqual(expected);
  });

  it('update needs lesson, class and branch', () => {
    const r = updateSchema('2025-12-20').safeParse({ documents: [], homework_details: '<p>abc</p>', homework_time: '2025-12-21' });
    expect(messages(r)).toEqual({ lessons_id: 'Ders belirtin.', classes_id: 'Sınıf belirtin.', classes_branch_id: 'Şube belirtin.' });
  });
});

describe('updateBody', () => {
  const loaded: Homework = {
    id: 5, lessons_id: 1, classes_id: 1, classes_branch_id: 2, homework_details: '&lt;p&gt;Eski&lt;/p&gt;',
    homework_time: '2025-12-22 23:59:59', documents: null, registration_ids: [], created_at: '2025-12-01 10:00:00', extra: 'kalır',
  };
  const values: UpdateValues = { lessons_id: 4, classes_id: 1, classes_branch_id: 3, documents: [], homework_details: '<p>Yeni</p>', homework_time: '2025-12-30' };

  it.each([
    ['null stays null while still empty', null, [], null],
    ['null takes added documents', null, ['http://h/a.pdf'], ['http://h/a.pdf']],
    ['a list emptied is sent empty', ['http://h/a.pdf'], [], []],
  ])('documents: %s', (_, before, after, sent) => {
    expect(updateBody({ ...loaded, documents: before }, { ...values, documents: after }, 1).documents).toEqual(sent);
  });

  it('replaces the changed fields and resends the rest', () => {
    expect(updateBody(loaded, values, 1)).toEqual({
      ...loaded, lessons_id: 4, classes_branch_id: 3, homework_details: '<p>Yeni</p>', homework_time: '2025-12-30', documents: null, company_id: 1,
    });
  });
});

describe('grading', () => {
  const students: HomeworkStudent[] = [
    { id: 7, name_lastname: 'Ali', documents: ['http://h/c.pdf'] },
    { id: 9, name_lastname: 'Elif' },
  ];

  it('starts every row empty and sends every row, empty grades as empty texts', () => {
    const rows = emptyGradeRows(students);
    rows[0] = { ...rows[0]!, student_note: '-1,5', student_description: 'iyi' };
    expect(completeBody(rows, students, { id: 3, company_id: 1 }, false, 12, 1)).toEqual({
      data: [
        { user_id: 7, homework_grade: '-1.5', explanation: 'iyi', homework_id: 3, company_id: 1, documents: ['http://h/c.pdf'] },
        { user_id: 9, homework_grade: '', explanation: '', homework_id: 3, company_id: 1, documents: [] },
      ],
      notify: false, evaluator_id: 12, company_id: 1,
    });
  });

  it.each([
    ['-12.5', true], ['0,1234567890', true], ['', true], ['1.12345678901', false], ['1e3', false], ['--1', false],
  ])('grade %s accepted: %s', (text, ok) => {
    expect(GRADE_PATTERN.test(text)).toBe(ok);
  });

  it.each([
    ['branch', { id: 3, registration_ids: [], classes_id: 1, classes_branch_id: 2 }, '/homework/evaluate/3/1/2'],
    ['students', { id: 3, registration_ids: [{ value: 7, label: 'A' }, { value: 9, label: 'B' }], classes_id: null, classes_branch_id: null }, '/homework/evaluate/3/7,9'],
    ['students as JSON text', { id: 3, registration_ids: '[{"value":7,"label":"A"}]', classes_id: null, classes_branch_id: null }, '/homework/evaluate/3/7'],
  ])('route for %s', (_, homework, route) => {
    expect(gradingRoute(homework)).toBe(route);
  });
});
