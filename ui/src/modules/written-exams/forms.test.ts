import { describe, expect, it } from 'vitest';
import type { WrittenExam } from './api';
import { CREATE_DEFAULTS, createBody, createSchema, registrationIds, updateBody, updateSchema, updateValues, type CreateValues } from './forms';

const fields = (form: FormData) => Object.fromEntries([...form.entries()].filter(([, v]) => typeof v === 'string'));
const filled: CreateValues = {
  ...CREATE_DEFAULTS, class_id: 3, branch_id: 8, exam_name: ' Kimya ', exam_description: '<p>Mol</p>', exam_date: '2026-01-12', duration_minutes: 40,
};

describe('create body', () => {
  it.each([
    ['a class exam', filled, { class_id: '3', branch_id: '8', registration_id: '', individual_assignment: 'false' }],
    [
      'an individual exam with two students',
      { ...filled, individual: true, students: [{ value: 7, label: 'Ali' }, { value: '9', label: 'Elif' }] },
      { class_id: '', branch_id: '', registration_id: '[7,9]', individual_assignment: 'true' },
    ],
    ['empty ids', { ...filled, class_id: null, branch_id: null }, { class_id: '', branch_id: '' }],
  ])('%s', (_, values, expected) => {
    const form = createBody(values, 1);
    expect(fields(form)).toMatchObject({ ...expected, exam_name: 'Kimya', exam_date: '2026-01-12', duration_minutes: '40', company_id: '1' });
  });

  it('sends one documents part per file', () => {
    const files = [new File(['%PDF-'], 'a.pdf'), new File(['PK'], 'b.docx')];
    expect(createBody({ ...filled, documents: files }, 1).getAll('documents')).toHaveLength(2);
  });
});

describe('form rules', () => {
  const messages = (values: object) => {
    const result = createSchema.safeParse(values);
    return result.success ? [] : result.error.issues.map((i) => i.message);
  };
  it.each([
    ['an empty class exam names every field', CREATE_DEFAULTS,
      ['Sınav adı belirtin.', 'Sınav açıklaması belirtin.', 'Lütfen sınav tarihini belirtin.', 'Süre belirtin.', 'Sınıf belirtin.', 'Şube belirtin.']],
    ['an individual exam without students', { ...filled, individual: true, students: [] }, ['En az bir kayıt ID belirtmelisiniz.']],
    ['an individual exam with no list at all', { ...filled, individual: true, students: undefined }, ['Bireysel atama için kayıt ID gereklidir.']],
    ['markup without three letters', { ...filled, exam_description: '<p>a <b>b</b></p>' }, ['Sınav açıklaması belirtin.']],
    ['a duration of 0', { ...filled, duration_minutes: 0 }, ['Süre belirtin.']],
    ['a filled class exam', filled, []],
  ])('%s', (_, values, expected) => {
    expect(messages(values)).toEqual(expected);
  });
});

describe('update', () => {
  const stored: WrittenExam = {
    id: 5, class_id: null, branch_id: null, registration_id: [7, 9], exam_name: 'Telafi', exam_description: '&lt;p&gt;Konu&lt;/p&gt;',
    exam_date: '2026-01-13 00:00:00', duration_minutes: '45', documents: ['http://127.0.0.1/uploads/a.pdf'], created_at: 'x',
  };

  it('starts from the exam: individual from its ids, the date as a day and the duration as a number', () => {
    const values = updateValues(stored, '<p>Konu</p>');
    expect(values).toMatchObject({
      individual: true, students: [{ value: 7, label: '7' }, { value: 9, label: '9' }], exam_date: '2026-01-13', duration_minutes: 45,
      exam_description: '<p>Konu</p>', documents: stored.documents,
    });
    expect(updateSchema.safeParse(values).success).toBe(true);
  });

  it.each([
    ['untouched, the stored duration', new Set<string>(), '45'],
    ['changed, the typed one', new Set(['duration_minutes']), 50],
  ])('sends the duration %s', (_, changed, expected) => {
    const values = { ...updateValues(stored, '<p>Konu</p>'), duration_minutes: 50 };
    const body = updateBody(stored, values, changed, 1);
    expect(body).toMatchObject({ id: 5, duration_minutes: expected, class_id: '', branch_id: '', registration_id: [7, 9], individual_assignment: true, company_id: 1 });
  });

  it('a class exam sends its class and branch and no ids', () => {
    const values = { ...updateValues(stored, '<p>Konu</p>'), individual: false, class_id: 3, branch_id: 8 };
    expect(updateBody(stored, values, new Set(), 1)).toMatchObject({ class_id: 3, branch_id: 8, registration_id: [], individual_assignment: false });
  });

  it.each([
    [[1, 2], [1, 2]],
    ['[3,4]', [3, 4]],
    ['', []],
    ['bozuk', []],
    [null, []],
  ])('registration ids of %j', (value, expected) => {
    expect(registrationIds(value)).toEqual(expected);
  });
});
