// Homework: the deadline and rate displays, both dialogs' rules, and what create, update and grading send.
import { z } from 'zod';
import { buildMultipartBody } from '@/components/app/upload';
import { fromNow, parseWallClock, dateOfWallClock, todayApiDate } from '@/lib/format';
import type { Id } from '@/lib/api';
import type { Homework, HomeworkStudent, StudentPair } from './api';

const DAY_MS = 86_400_000;

export interface DeadlineDisplay {
  text: string;
  /** Shown in red: overdue, or due within three days. */
  danger: boolean;
  label: 'Geçen süre' | 'Kalan süre';
}

/** Whole days to the deadline, truncated toward zero: red when 0 < d < 3, "Süre Doldu" when d < 0. */
export function deadlineDisplay(deadline: unknown, now: Date = new Date()): DeadlineDisplay {
  const w = parseWallClock(deadline);
  if (!w) return { text: '-', danger: false, label: 'Kalan süre' };
  const at = dateOfWallClock(w);
  const diff = at.getTime() - now.getTime();
  const days = Math.trunc(diff / DAY_MS);
  const label = diff < 0 ? 'Geçen süre' : 'Kalan süre';
  if (days < 0) return { text: 'Süre Doldu', danger: true, label };
  return { text: fromNow(at, now), danger: days > 0 && days < 3, label };
}

const twoDecimals = new Intl.NumberFormat('tr-TR', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** Rates and averages with two decimals; below 80 in the primary colour, else success. */
export function rateDisplay(value: unknown): { text: string; tone: 'primary' | 'success' } {
  const n = typeof value === 'number' ? value : Number(value);
  const v = Number.isFinite(n) ? n : 0;
  return { text: twoDecimals.format(v), tone: v < 80 ? 'primary' : 'success' };
}

// --- dialogs -----------------------------------------------------------------

const notPast = (day: string, today: string) => day === '' || day >= today;
const deadlineRule = (today: string) =>
  z
    .string()
    .min(1, 'Lütfen ödev bitiş tarihini belirtin.')
    .refine((d) => notPast(d, today), 'Ödev bitiş tarihini geçmiş bir tarih belirtemezsiniz.');
const chosen = (message: string) => z.number({ error: message }).int({ error: message });
/** At least three characters of text, markup aside. */
const detailsRule = z
  .string()
  .refine((html) => html.replace(/<[^>]*>/g, '').replace(/&nbsp;/g, ' ').trim().length >= 3, 'Ödev açıklaması belirtin.');

// The placement rules run beside the others (not after them), so an empty form names every missing field at once.
const placementSchema = z
  .object({
    individual: z.boolean(),
    classes_id: z.number().int().nullable(),
    classes_branch_id: z.number().int().nullable(),
    students: z.array(z.object({ value: z.union([z.number(), z.string()]), label: z.string() })),
  })
  .superRefine((v, ctx) => {
    if (v.individual) {
      if (v.students.length === 0) ctx.addIssue({ code: 'custom', path: ['students'], message: 'En az bir kayıt ID belirtmelisiniz.' });
      return;
    }
    if (v.classes_id === null) ctx.addIssue({ code: 'custom', path: ['classes_id'], message: 'Sınıf belirtin.' });
    if (v.classes_branch_id === null) ctx.addIssue({ code: 'custom', path: ['classes_branch_id'], message: 'Şube belirtin.' });
  });

export const createSchema = (today = todayApiDate()) =>
  z.intersection(
    placementSchema,
    z.object({
      lessons_id: chosen('Ders belirtin.'),
      documents: z.array(z.instanceof(Blob)),
      homework_details: detailsRule,
      homework_time: deadlineRule(today),
    }),
  );
export type CreateValues = z.infer<ReturnType<typeof createSchema>>;

export const updateSchema = (today = todayApiDate()) =>
  z.object({
    lessons_id: chosen('Ders belirtin.'),
    classes_id: chosen('Sınıf belirtin.'),
    classes_branch_id: chosen('Şube belirtin.'),
    documents: z.array(z.string()),
    homework_details: detailsRule,
    homework_time: deadlineRule(today),
  });
export type UpdateValues = z.infer<ReturnType<typeof updateSchema>>;

/** The multipart create body: a `documents` part per file, the chosen students as JSON text of pairs. */
export function createBody(values: CreateValues, companyId: Id): FormData {
  const pairs: StudentPair[] = values.individual ? values.students.map(({ value, label }) => ({ value, label })) : [];
  return buildMultipartBody([
    ...values.documents.map((file) => ['documents', file] as const),
    ['company_id', companyId],
    ['classes_id', values.individual ? '' : values.classes_id ?? ''],
    ['classes_branch_id', values.individual ? '' : values.classes_branch_id ?? ''],
    ['lessons_id', values.lessons_id],
    ['homework_details', values.homework_details],
    ['homework_time', values.homework_time],
    ['registration_ids', JSON.stringify(pairs)],
    ['individual_assignment', String(values.individual)],
  ]);
}

/** The update dialog's starting values: the stored text with its angles turned back is only loaded after cleaning. */
export const updateValues = (homework: Homework, cleanDetails: (html: string) => string): UpdateValues => ({
  lessons_id: homework.lessons_id as number,
  classes_id: homework.classes_id as number,
  classes_branch_id: homework.classes_branch_id as number,
  documents: homework.documents ?? [],
  homework_details: cleanDetails(homework.homework_details ?? ''),
  homework_time: String(homework.homework_time ?? '').slice(0, 10),
});

/** The loaded homework with the changed fields; `documents` stays null when it was null and is still empty. */
export function updateBody(homework: Homework, values: UpdateValues, companyId: Id): Record<string, unknown> {
  const documents = homework.documents === null && values.documents.length === 0 ? null : values.documents;
  return { ...homework, ...values, documents, company_id: companyId };
}

// --- grading -------------------------------------------------------------------

export interface GradeRow {
  student_id: Id;
  student_note: string;
  student_description: string;
}

export const emptyGradeRows = (students: readonly HomeworkStudent[]): GradeRow[] =>
  students.map((s) => ({ student_id: s.id, student_note: '', student_description: '' }));

export function completeBody(
  rows: readonly GradeRow[],
  students: readonly HomeworkStudent[],
  homework: { id: Id; company_id?: Id },
  notify: boolean,
  evaluatorId: Id,
  companyId: Id,
) {
  const documentsOf = new Map(students.map((s) => [String(s.id), s.documents ?? []]));
  return {
    data: rows.map((row) => ({
      user_id: row.student_id,
      homework_grade: row.student_note.replace(',', '.'),
      explanation: row.student_description,
      homework_id: homework.id,
      company_id: homework.company_id ?? companyId,
      documents: documentsOf.get(String(row.student_id)) ?? [],
    })),
    notify,
    evaluator_id: evaluatorId,
    company_id: companyId,
  };
}

/** Individual homework is graded by its students' ids, the rest by class and branch. */
export function gradingRoute(homework: Pick<Homework, 'id' | 'registration_ids' | 'classes_id' | 'classes_branch_id'>): string {
  const ids = studentIds(homework.registration_ids);
  if (ids.length > 0) return `/homework/evaluate/${homework.id}/${ids.join(',')}`;
  return `/homework/evaluate/${homework.id}/${homework.classes_id}/${homework.classes_branch_id}`;
}

/** The pairs as stored, or a JSON text of them, as ids. */
export function studentIds(value: unknown): string[] {
  let list: unknown = value;
  if (typeof value === 'string') {
    try {
      list = JSON.parse(value);
    } catch {
      return value.split(',').map((s) => s.trim()).filter(Boolean);
    }
  }
  if (!Array.isArray(list)) return [];
  return list
    .map((p: unknown) => (p && typeof p === 'object' ? (p as { value?: unknown }).value : p))
    .filter((v): v is string | number => typeof v === 'string' || typeof v === 'number')
    .map(String);
}
