// Grading a written exam: the rows of the table, edits and saved rows over them, the note checks, and the
// single and bulk save bodies.
import type { Id } from '@/lib/api';
import type { Evaluation, EvaluationSheet, ExamStudent } from './api';

export interface EvaluationRow {
  student_id: Id;
  student_name: string;
  student_unique_id: string;
  evaluation_id?: Id;
  registration_id: Id;
  exam_id?: Id;
  company_id?: Id;
  evaluator_id?: Id | null;
  evaluator?: Evaluation['evaluator'];
  evaluation_note: string | number;
  evaluation_description: string;
  is_finalized: boolean;
}

export interface RowEdit {
  evaluation_note?: string;
  evaluation_description?: string;
}

/** Rows saved in this visit: their values, shown as finalised until the list reloads. */
export type SavedRows = ReadonlyMap<string, { evaluation_note: string | number; evaluation_description: string }>;

const firstOf = (student: ExamStudent): Evaluation | undefined =>
  Array.isArray(student.evaluation) ? student.evaluation[0] : undefined;

export function toRows(sheet: EvaluationSheet | null | undefined): EvaluationRow[] {
  return (sheet?.students ?? []).map((student) => {
    const e = firstOf(student);
    const note = e?.evaluation_note;
    return {
      student_id: student.id,
      student_name: student.name_lastname ?? '',
      student_unique_id: student.unique_id ?? '',
      evaluation_id: e?.id,
      registration_id: e?.registration_id ?? student.id,
      exam_id: e?.exam_id,
      company_id: e?.company_id,
      evaluator_id: e?.evaluator_id,
      evaluator: e?.evaluator,
      evaluation_note: typeof note === 'number' || typeof note === 'string' ? note : '',
      evaluation_description: e?.evaluation_description ?? '',
      is_finalized: e?.is_finalized ?? false,
    };
  });
}

/** Saved values win (finalised), then the unsaved edits of rows still open. */
export function overlayRows(rows: readonly EvaluationRow[], edits: ReadonlyMap<string, RowEdit>, saved: SavedRows): EvaluationRow[] {
  return rows.map((row) => {
    const key = String(row.student_id);
    const kept = saved.get(key);
    if (kept) return { ...row, ...kept, is_finalized: true };
    const edit = edits.get(key);
    return edit && !row.is_finalized ? { ...row, ...edit } : row;
  });
}

const noteNumber = (note: unknown): number | null => {
  if (typeof note === 'number') return Number.isFinite(note) ? note : null;
  if (typeof note !== 'string' || note.trim() === '') return null;
  const n = Number(note.trim().replace(',', '.'));
  return Number.isFinite(n) ? n : null;
};

/** The message under a note once its field is left; none for an empty or acceptable note. */
export function noteMessage(note: unknown): string | null {
  const n = noteNumber(note);
  if (n === null) return null;
  if (n < 0) return "Not 0'dan küçük olamaz";
  if (n > 100) return "Not 100'den büyük olamaz";
  return null;
}

export const studentName = (row: Pick<EvaluationRow, 'student_name'>) => row.student_name || 'Öğrenci bilgisi bulunamadı';

export interface ExamContext {
  /** The route's exam id and the exam's company, for rows the service answered without them. */
  examId: Id;
  companyId?: Id;
}

function bodyOf(row: EvaluationRow, note: number, description: string, exam: ExamContext) {
  return {
    ...(row.evaluation_id !== undefined ? { id: row.evaluation_id } : {}),
    company_id: row.company_id ?? exam.companyId,
    exam_id: row.exam_id ?? exam.examId,
    registration_id: row.registration_id,
    evaluation_note: note,
    evaluation_description: description,
    evaluator_id: row.evaluator_id ?? 0,
    is_finalized: true,
  };
}

export type SingleSave =
  | { error: string }
  | { mode: 'create' | 'update'; body: ReturnType<typeof bodyOf> };

/** One row: both fields filled and the note within 0–100, then an update of its evaluation or a create. */
export function singleSave(row: EvaluationRow, exam: ExamContext): SingleSave {
  const note = noteNumber(row.evaluation_note);
  const description = row.evaluation_description.trim();
  if (note === null || description === '') return { error: 'Lütfen not ve değerlendirme alanlarını doldurunuz.' };
  const range = noteMessage(note);
  if (range) return { error: range };
  return { mode: row.evaluation_id !== undefined ? 'update' : 'create', body: bodyOf(row, note, row.evaluation_description, exam) };
}

export interface BulkEntry {
  student_id: Id;
  name: string;
  kind: 'create' | 'update' | 'invalid';
  body: ReturnType<typeof bodyOf>;
}

export type BulkPlan =
  | { errors: string[] }
  | { entries: BulkEntry[]; zeroNotes: number; dashDescriptions: number };

/**
 * "Tüm Değerlendirmeleri Kaydet": out-of-range notes block it with their lines; otherwise every student with a row
 * is sent, an empty note as 0 and an empty description as "-", as a create, an update of the first evaluation, or
 * invalid when the service answered an evaluation without its id.
 */
export function planBulk(rows: readonly EvaluationRow[], students: readonly ExamStudent[], exam: ExamContext): BulkPlan {
  const errors = rows.flatMap((row) => {
    const message = noteMessage(row.evaluation_note);
    return message ? [`${studentName(row)}: ${message}`] : [];
  });
  if (errors.length > 0) return { errors };
  const rowOf = new Map(rows.map((row) => [String(row.student_id), row]));
  const entries: BulkEntry[] = [];
  for (const student of students) {
    const row = rowOf.get(String(student.id));
    if (!row) continue;
    const note = noteNumber(row.evaluation_note) ?? 0;
    const description = row.evaluation_description.trim() === '' ? '-' : row.evaluation_description;
    const list = Array.isArray(student.evaluation) ? student.evaluation : [];
    const first = list[0];
    const kind = list.length === 0 ? 'create' : first?.id !== undefined && first.id !== null ? 'update' : 'invalid';
    const body = bodyOf({ ...row, evaluation_id: kind === 'update' ? first!.id : undefined }, note, description, exam);
    entries.push({ student_id: student.id, name: studentName(row), kind, body });
  }
  return {
    entries,
    zeroNotes: entries.filter((e) => e.body.evaluation_note === 0).length,
    dashDescriptions: entries.filter((e) => e.body.evaluation_description === '-').length,
  };
}

export const PARENT_VISIBILITY = 'Kaydedilen değerlendirme velinin mobil uygulamasında hemen görünür. Devam etmek istiyor musunuz?';

/** The bulk confirmation, sentence by sentence. */
export function bulkMessage(plan: { entries: readonly BulkEntry[]; zeroNotes: number; dashDescriptions: number }): string {
  const sentences = [
    `Tablodaki **${plan.entries.length}** öğrencinin tamamı için değerlendirme kaydı gönderilecek; tamamlanmış değerlendirmeler de yeniden kaydedilir.`,
  ];
  if (plan.zeroNotes > 0) {
    sentences.push(
      `Notu girilmemiş **${plan.zeroNotes}** öğrenci 0 notuyla gönderilir; sunucu 0 notu reddettiği için bu öğrencilerin değerlendirmesi kaydedilmez.`,
    );
  }
  if (plan.dashDescriptions > 0) {
    sentences.push(`Açıklaması boş **${plan.dashDescriptions}** öğrencinin değerlendirmesi velilere "-" açıklamasıyla görünür.`);
  }
  sentences.push(PARENT_VISIBILITY);
  return sentences.join(' ');
}

export interface BulkOutcome {
  saved: Id[];
  failed: string[];
}

/** One request after another; a failure (an invalid entry counts as one) does not stop the rest. */
export async function runBulk(
  entries: readonly BulkEntry[],
  send: (entry: BulkEntry) => Promise<unknown>,
): Promise<BulkOutcome> {
  const outcome: BulkOutcome = { saved: [], failed: [] };
  for (const entry of entries) {
    if (entry.kind === 'invalid') {
      outcome.failed.push(entry.name);
      continue;
    }
    try {
      await send(entry);
      outcome.saved.push(entry.student_id);
    } catch {
      outcome.failed.push(entry.name);
    }
  }
  return outcome;
}
