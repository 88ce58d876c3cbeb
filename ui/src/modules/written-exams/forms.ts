// Written exams: the form's rules, and what create and update send.
import { z } from 'zod';
import type { OptionValue } from '@/components/app/filters';
import { toPlainText } from '@/components/app/html-content';
import type { StudentPair } from '@/components/app/lookup-selects';
import { buildMultipartBody } from '@/components/app/upload';
import type { Id } from '@/lib/api';
import type { WrittenExam } from './api';

export interface ExamFormValues {
  individual: boolean;
  class_id: OptionValue | null;
  branch_id: OptionValue | null;
  /** Absent only when a stored record carries none; the form always starts with a list. */
  students?: StudentPair[];
  exam_name: string;
  exam_description: string;
  exam_date: string;
  duration_minutes: number | null;
}
export interface CreateValues extends ExamFormValues {
  documents: File[];
}
export interface UpdateValues extends ExamFormValues {
  documents: string[];
}

const pair = z.object({ value: z.union([z.number(), z.string()]), label: z.string() });
const option = z.union([z.number(), z.string()]).nullable();

// The placement rules run beside the others, so an empty form names every missing field at once.
const examSchema = z
  .object({
    individual: z.boolean(),
    class_id: option,
    branch_id: option,
    students: z.array(pair).optional(),
    exam_name: z.string().trim().min(1, 'Sınav adı belirtin.'),
    exam_description: z.string().refine((html) => toPlainText(html).replace(/\s+/g, '').length >= 3, 'Sınav açıklaması belirtin.'),
    exam_date: z.string().min(1, 'Lütfen sınav tarihini belirtin.'),
    duration_minutes: z.number({ error: 'Süre belirtin.' }).int({ error: 'Süre belirtin.' }).min(1, 'Süre belirtin.').nullable(),
  })
  .superRefine((v, ctx) => {
    if (v.duration_minutes === null) ctx.addIssue({ code: 'custom', path: ['duration_minutes'], message: 'Süre belirtin.' });
    if (v.individual) {
      if (v.students === undefined) ctx.addIssue({ code: 'custom', path: ['students'], message: 'Bireysel atama için kayıt ID gereklidir.' });
      else if (v.students.length === 0) ctx.addIssue({ code: 'custom', path: ['students'], message: 'En az bir kayıt ID belirtmelisiniz.' });
      return;
    }
    if (v.class_id === null || v.class_id === '') ctx.addIssue({ code: 'custom', path: ['class_id'], message: 'Sınıf belirtin.' });
    if (v.branch_id === null || v.branch_id === '') ctx.addIssue({ code: 'custom', path: ['branch_id'], message: 'Şube belirtin.' });
  });

export const createSchema = z.intersection(examSchema, z.object({ documents: z.array(z.instanceof(File)) }));
export const updateSchema = z.intersection(examSchema, z.object({ documents: z.array(z.string()) }));

export const CREATE_DEFAULTS: CreateValues = {
  individual: false, class_id: null, branch_id: null, students: [], exam_name: '', exam_description: '', exam_date: '',
  duration_minutes: null, documents: [],
};

/** Registration ids as a number where they are numeric, so the JSON text reads `[7,9]`. */
const idValue = (id: OptionValue): Id => (typeof id === 'string' && /^\d+$/.test(id) ? Number(id) : id);
const chosenIds = (values: ExamFormValues): Id[] => (values.individual ? (values.students ?? []).map((s) => idValue(s.value)) : []);
const orEmpty = (id: OptionValue | null, individual: boolean) => (individual || id === null ? '' : id);

/** The multipart create body: a `documents` part per file, the chosen ids as JSON text (empty for a class exam). */
export function createBody(values: CreateValues, companyId: Id): FormData {
  const ids = chosenIds(values);
  return buildMultipartBody([
    ...values.documents.map((file) => ['documents', file] as const),
    ['class_id', orEmpty(values.class_id, values.individual)],
    ['branch_id', orEmpty(values.branch_id, values.individual)],
    ['registration_id', ids.length > 0 ? JSON.stringify(ids) : ''],
    ['exam_name', values.exam_name.trim()],
    ['exam_description', values.exam_description],
    ['exam_date', values.exam_date],
    ['duration_minutes', values.duration_minutes ?? ''],
    ['individual_assignment', String(values.individual)],
    ['company_id', companyId],
  ]);
}

/** An exam's registration ids, from a list or its JSON text. */
export function registrationIds(value: unknown): Id[] {
  let list: unknown = value;
  if (typeof value === 'string') {
    try {
      list = JSON.parse(value);
    } catch {
      return [];
    }
  }
  if (!Array.isArray(list)) return [];
  return list.filter((v): v is Id => (typeof v === 'number' && Number.isFinite(v)) || (typeof v === 'string' && v !== ''));
}

const durationOf = (value: unknown): number | null => {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? n : null;
};

/**
 * The update form's starting values: individual when the exam has registration ids (named by id until the lookup
 * names them); `description` is the stored text already unescaped and cleaned for the editor.
 */
export function updateValues(exam: WrittenExam, description: string): UpdateValues {
  const ids = registrationIds(exam.registration_id);
  return {
    individual: ids.length > 0,
    class_id: (exam.class_id as OptionValue | null | undefined) ?? null,
    branch_id: (exam.branch_id as OptionValue | null | undefined) ?? null,
    students: ids.map((id) => ({ value: id, label: String(id) })),
    exam_name: exam.exam_name ?? '',
    exam_description: description,
    exam_date: String(exam.exam_date ?? '').slice(0, 10),
    duration_minutes: durationOf(exam.duration_minutes),
    documents: exam.documents ?? [],
  };
}

/** The loaded exam with the form's fields; the duration as stored unless the field was changed. */
export function updateBody(exam: WrittenExam, values: UpdateValues, changed: ReadonlySet<string>, companyId: Id): Record<string, unknown> {
  return {
    ...exam,
    id: exam.id,
    class_id: orEmpty(values.class_id, values.individual),
    branch_id: orEmpty(values.branch_id, values.individual),
    exam_name: values.exam_name.trim(),
    exam_description: values.exam_description,
    exam_date: values.exam_date,
    duration_minutes: changed.has('duration_minutes') ? values.duration_minutes : exam.duration_minutes,
    documents: values.documents,
    individual_assignment: values.individual,
    registration_id: chosenIds(values),
    company_id: companyId,
  };
}

export const evaluationPath = (exam: Pick<WrittenExam, 'id'>) => `/general-exam/exams/list/${encodeURIComponent(String(exam.id))}`;
