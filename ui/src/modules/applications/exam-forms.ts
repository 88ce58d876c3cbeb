// Exam registration and sitting forms: the rules with their messages, and the bodies they send.
import { z } from 'zod';
import { normalizePhone, todayApiDate, toApiDate } from '@/lib/format';
import type { ExamRecord, ExamSitting } from './exam-api';

const text = (value: unknown): string => (typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '');

// --- exam registrations ------------------------------------------------------------

export const examRecordSchema = z.object({
  name_lastname: z.string().trim().min(1, 'Adı Soyadı bilgisi zorunludur'),
  identity: z
    .string()
    .min(1, 'T.C Kimlik numarası zorunludur.')
    .min(11, 'Minimum 11 karakter girin')
    .max(11, 'Maksimum 11 karakter girin'),
  phone: z.string(),
});

export type ExamRecordValues = z.infer<typeof examRecordSchema>;

export const EMPTY_EXAM_RECORD: ExamRecordValues = { name_lastname: '', identity: '', phone: '' };

export const examRecordValues = (record: ExamRecord): ExamRecordValues => ({
  name_lastname: text(record.name_lastname),
  identity: text(record.identity),
  phone: normalizePhone(text(record.phone)),
});

export const examRecordBody = (values: ExamRecordValues) => ({
  name_lastname: values.name_lastname.trim(),
  phone: normalizePhone(values.phone),
  identity: values.identity,
});

/** The record with the new name; phone and identity the new ones only where they changed. */
export function examRecordUpdateBody(record: ExamRecord, values: ExamRecordValues) {
  const loaded = examRecordValues(record);
  const phone = normalizePhone(values.phone);
  return {
    id: record.id,
    name_lastname: values.name_lastname.trim(),
    phone: phone !== loaded.phone ? phone : text(record.phone),
    identity: values.identity !== loaded.identity ? values.identity : text(record.identity),
  };
}

// --- sittings --------------------------------------------------------------------------

/** The sitting form; its day may not lie before `today` (the computer's calendar day when checked), on edits too. */
export const sittingSchema = (today?: string) =>
  z.object({
    name: z.string().trim().min(1, 'Lütfen oturum adını belirtin.').min(2, 'Oturum adını en az 2 karakter belirtin.'),
    exam_at: z
      .string()
      .min(1, 'Lütfen oturum tarihini belirtin.')
      .refine((day) => day >= (today ?? todayApiDate()), 'Oturum tarihini geçmiş bir tarih belirtemezsiniz.'),
    exam_hour: z.string().min(1, 'Lütfen oturum saatini belirtin.'),
  });

export type SittingValues = z.infer<ReturnType<typeof sittingSchema>>;

export const EMPTY_SITTING: SittingValues = { name: '', exam_at: '', exam_hour: '' };

const hourOf = (value: unknown) => text(value).slice(0, 5);

export const sittingValues = (sitting: ExamSitting): SittingValues => ({
  name: text(sitting.name),
  exam_at: toApiDate(sitting.exam_at),
  exam_hour: hourOf(sitting.exam_hour),
});

export const sittingBody = (values: SittingValues) => ({
  name: values.name.trim(),
  exam_at: toApiDate(values.exam_at),
  exam_hour: values.exam_hour,
});

/** The sitting as loaded with name and day replaced, and the hour only when it was changed. */
export function sittingUpdateBody(sitting: ExamSitting, values: SittingValues) {
  const hourChanged = values.exam_hour !== hourOf(sitting.exam_hour);
  return {
    ...sitting,
    name: values.name.trim(),
    exam_at: toApiDate(values.exam_at),
    exam_hour: hourChanged ? values.exam_hour : sitting.exam_hour,
  };
}
