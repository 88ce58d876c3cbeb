import { describe, expect, it, vi } from 'vitest';
import type { EvaluationSheet } from './api';
import { bulkMessage, noteMessage, overlayRows, planBulk, runBulk, singleSave, toRows, type BulkEntry } from './evaluations';

const sheet: EvaluationSheet = {
  id: 4,
  company_id: 1,
  students: [
    { id: 1, name_lastname: 'Ali Yıldız', unique_id: '1', evaluation: [{ id: 11, registration_id: 1, exam_id: 4, company_id: 1, evaluator_id: 2, evaluation_note: 70, evaluation_description: 'İyi', is_finalized: true }] },
    { id: 2, name_lastname: 'Elif Kaya', unique_id: '2', evaluation: [{ registration_id: 2, exam_id: 4, company_id: 1, evaluation_note: 60, evaluation_description: 'Orta', is_finalized: true }] },
    { id: 3, name_lastname: 'Mert Demir', unique_id: '3', evaluation: null },
    { id: 4, name_lastname: '', evaluation: [] },
  ],
};
const exam = { examId: 4, companyId: 1 };

describe('note messages', () => {
  it.each([
    ['', null], ['-', null], ['0', null], ['100', null], ['-0,5', "Not 0'dan küçük olamaz"], ['100.0000000001', "Not 100'den büyük olamaz"], [101, "Not 100'den büyük olamaz"],
  ])('%j', (note, message) => {
    expect(noteMessage(note)).toBe(message);
  });
});

describe('rows', () => {
  it('takes the first evaluation, else the student, with their fallbacks', () => {
    const rows = toRows(sheet);
    expect(rows[0]).toMatchObject({ student_id: 1, evaluation_id: 11, registration_id: 1, evaluation_note: 70, is_finalized: true });
    expect(rows[2]).toMatchObject({ student_id: 3, evaluation_id: undefined, registration_id: 3, evaluation_note: '', evaluation_description: '', is_finalized: false });
    expect(toRows(null)).toEqual([]);
  });

  it('keeps edits of open rows and saved rows as finalised, leaving the rest as they were', () => {
    const rows = toRows(sheet);
    const edits = new Map([['1', { evaluation_note: '99' }], ['3', { evaluation_note: '85' }], ['4', { evaluation_description: 'Not' }]]);
    const saved = new Map([['4', { evaluation_note: '50', evaluation_description: 'Kaydedildi' }]]);
    const shown = overlayRows(rows, edits, saved);
    expect(shown[0]).toBe(rows[0]); // finalised: the edit does not show
    expect(shown[1]).toBe(rows[1]);
    expect(shown[2]).toMatchObject({ evaluation_note: '85', is_finalized: false });
    expect(shown[3]).toMatchObject({ evaluation_note: '50', evaluation_description: 'Kaydedildi', is_finalized: true });
  });
});

describe('single save', () => {
  const [ali, , mert] = toRows(sheet);
  it.each([
    ['no note', { ...mert!, evaluation_description: 'İyi' }, { error: 'Lütfen not ve değerlendirme alanlarını doldurunuz.' }],
    ['no description', { ...mert!, evaluation_note: '80' }, { error: 'Lütfen not ve değerlendirme alanlarını doldurunuz.' }],
    ['a note below 0', { ...mert!, evaluation_note: '-1', evaluation_description: 'x' }, { error: "Not 0'dan küçük olamaz" }],
    ['a note above 100', { ...mert!, evaluation_note: '100,5', evaluation_description: 'x' }, { error: "Not 100'den büyük olamaz" }],
    [
      'a new one',
      { ...mert!, evaluation_note: '85,25', evaluation_description: 'Güzel' },
      { mode: 'create', body: { company_id: 1, exam_id: 4, registration_id: 3, evaluation_note: 85.25, evaluation_description: 'Güzel', evaluator_id: 0, is_finalized: true } },
    ],
    [
      'an existing one',
      { ...ali!, evaluation_note: '90' },
      { mode: 'update', body: { id: 11, company_id: 1, exam_id: 4, registration_id: 1, evaluation_note: 90, evaluation_description: 'İyi', evaluator_id: 2, is_finalized: true } },
    ],
  ])('%s', (_, row, expected) => {
    expect(singleSave(row, exam)).toEqual(expected);
  });

  it('falls back to the route id and the exam company for rows answered without them', () => {
    const plan = singleSave({ ...mert!, exam_id: undefined, company_id: undefined, evaluation_note: 5, evaluation_description: 'x' }, { examId: 9, companyId: 2 });
    expect(plan).toMatchObject({ body: { exam_id: 9, company_id: 2 } });
  });
});

describe('bulk plan', () => {
  it('plans create, update and invalid, with empty notes as 0 and empty descriptions as "-"', () => {
    const plan = planBulk(toRows(sheet), sheet.students!, exam);
    if (!('entries' in plan)) throw new Error('blocked');
    expect(plan.entries.map((e) => [e.student_id, e.kind, e.body.evaluation_note, e.body.evaluation_description])).toEqual([
      [1, 'update', 70, 'İyi'],
      [2, 'invalid', 60, 'Orta'],
      [3, 'create', 0, '-'],
      [4, 'create', 0, '-'],
    ]);
    expect(plan.entries[0]!.body).toMatchObject({ id: 11 });
    expect(plan.entries[3]!.name).toBe('Öğrenci bilgisi bulunamadı');
    expect(plan).toMatchObject({ zeroNotes: 2, dashDescriptions: 2 });
    expect(bulkMessage(plan)).toBe(
      'Tablodaki **4** öğrencinin tamamı için değerlendirme kaydı gönderilecek; tamamlanmış değerlendirmeler de yeniden kaydedilir. ' +
        'Notu girilmemiş **2** öğrenci 0 notuyla gönderilir; sunucu 0 notu reddettiği için bu öğrencilerin değerlendirmesi kaydedilmez. ' +
        'Açıklaması boş **2** öğrencinin değerlendirmesi velilere "-" açıklamasıyla görünür. ' +
        'Kaydedilen değerlendirme velinin mobil uygulamasında hemen görünür. Devam etmek istiyor musunuz?',
    );
  });

  it('leaves out the count sentences when every note and description is filled', () => {
    const rows = toRows({ id: 4, students: [sheet.students![0]!] });
    const plan = planBulk(rows, [sheet.students![0]!], exam);
    if (!('entries' in plan)) throw new Error('blocked');
    expect(bulkMessage(plan)).not.toMatch(/Notu girilmemiş|Açıklaması boş/);
  });

  it('is blocked by out-of-range notes, each on its line', () => {
    const rows = overlayRows(toRows(sheet), new Map([['3', { evaluation_note: '101' }], ['4', { evaluation_note: '-3' }]]), new Map());
    expect(planBulk(rows, sheet.students!, exam)).toEqual({
      errors: ["Mert Demir: Not 100'den büyük olamaz", "Öğrenci bilgisi bulunamadı: Not 0'dan küçük olamaz"],
    });
  });

  it('sends one after another; a failure or an invalid entry does not stop the rest', async () => {
    const plan = planBulk(toRows(sheet), sheet.students!, exam);
    if (!('entries' in plan)) throw new Error('blocked');
    const order: number[] = [];
    const send = vi.fn(async (entry: BulkEntry) => {
      order.push(Number(entry.student_id));
      if (entry.student_id === 3) throw new Error('400');
    });
    const outcome = await runBulk(plan.entries, send);
    expect(order).toEqual([1, 3, 4]);
    expect(outcome).toEqual({ saved: [1, 4], failed: ['Elif Kaya', 'Mert Demir'] });
  });
});
