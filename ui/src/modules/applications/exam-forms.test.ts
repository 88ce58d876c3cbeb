import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ExamSitting } from './exam-api';
import { EMPTY_EXAM_RECORD, examRecordBody, examRecordSchema, examRecordUpdateBody, sittingSchema, sittingUpdateBody } from './exam-forms';

/** The first message of each field, as the form shows it. */
const messages = (result: { success: boolean; error?: { issues: { path: PropertyKey[]; message: string }[] } }) => {
  const first = new Map<string, string>();
  for (const issue of result.success ? [] : result.error!.issues) if (!first.has(String(issue.path[0]))) first.set(String(issue.path[0]), issue.message);
  return [...first].map(([field, message]) => `${field}: ${message}`);
};

describe('the exam registration form', () => {
  it.each([
    [{ name_lastname: '', identity: '12345678901' }, ['name_lastname: Adı Soyadı bilgisi zorunludur']],
    [{ name_lastname: 'Ali', identity: '' }, ['identity: T.C Kimlik numarası zorunludur.']],
    [{ name_lastname: 'Ali', identity: '1234567890' }, ['identity: Minimum 11 karakter girin']],
    [{ name_lastname: 'Ali', identity: '123456789012' }, ['identity: Maksimum 11 karakter girin']],
    [{ name_lastname: 'Ali', identity: '12345678901' }, []],
  ])('%o', (fields, expected) => {
    expect(messages(examRecordSchema.safeParse({ ...EMPTY_EXAM_RECORD, ...fields }))).toEqual(expected);
  });

  it('sends the phone as at most ten digits', () => {
    expect(examRecordBody({ name_lastname: ' Ali Veli ', identity: '12345678901', phone: '(546) 555-5555' })).toEqual({
      name_lastname: 'Ali Veli', phone: '5465555555', identity: '12345678901',
    });
  });

  const loaded = { id: 4, name_lastname: 'Ali', identity: 12345678901, phone: '5465555555', created_at: '2026-01-01' };
  it.each([
    ['nothing changed: the loaded values', { phone: '5465555555', identity: '12345678901' }, { phone: '5465555555', identity: '12345678901' }],
    ['a new phone', { phone: '(532) 111-2233', identity: '12345678901' }, { phone: '5321112233', identity: '12345678901' }],
    ['a new identity', { phone: '5465555555', identity: '10987654321' }, { phone: '5465555555', identity: '10987654321' }],
  ])('update body, %s', (_name, values, expected) => {
    expect(examRecordUpdateBody(loaded, { name_lastname: 'Ali Yeni', ...values })).toEqual({ id: 4, name_lastname: 'Ali Yeni', ...expected });
  });
});

describe('the sitting form', () => {
  const originalZone = process.env.TZ;
  afterEach(() => {
    vi.useRealTimers();
    process.env.TZ = originalZone;
  });

  // 11:30 UTC: already the 11th in Auckland, still the 10th in Los Angeles.
  it.each([
    ['Pacific/Auckland', '2026-03-10', false],
    ['Pacific/Auckland', '2026-03-11', true],
    ['America/Los_Angeles', '2026-03-09', false],
    ['America/Los_Angeles', '2026-03-10', true],
  ])('in %s a sitting on %s is accepted: %s', (zone, day, accepted) => {
    process.env.TZ = zone;
    vi.useFakeTimers({ now: new Date('2026-03-10T11:30:00Z') });
    const result = sittingSchema().safeParse({ name: 'Oturum', exam_at: day, exam_hour: '10:00' });
    expect(messages(result)).toEqual(accepted ? [] : ['exam_at: Oturum tarihini geçmiş bir tarih belirtemezsiniz.']);
  });

  it('asks for every field', () => {
    expect(messages(sittingSchema('2026-03-10').safeParse({ name: 'A', exam_at: '', exam_hour: '' }))).toEqual([
      'name: Oturum adını en az 2 karakter belirtin.', 'exam_at: Lütfen oturum tarihini belirtin.', 'exam_hour: Lütfen oturum saatini belirtin.',
    ]);
  });

  const sitting: ExamSitting = { id: 3, name: 'Eski', exam_at: '2026-01-05', exam_hour: '10:00:00', created_at: '2026-01-01 09:00:00', extra: 'kalır' };
  it.each([
    ['the same hour keeps the loaded text', '10:00', '10:00:00'],
    ['a new hour replaces it', '13:30', '13:30'],
  ])('update body: %s', (_name, hour, sent) => {
    expect(sittingUpdateBody(sitting, { name: ' Yeni ', exam_at: '2026-04-01', exam_hour: hour })).toEqual({
      ...sitting, name: 'Yeni', exam_at: '2026-04-01', exam_hour: sent,
    });
  });
});
