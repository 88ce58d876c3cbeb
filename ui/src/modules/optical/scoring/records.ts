// The records scoring reads and writes. Everything arrives from the OMR service, so every field is optional
// and every reader tolerates a missing or ill-typed piece.

/** One field block of a reading template (`fieldBlocks` of the form's `template_json`). */
export interface FieldBlock {
  type?: string;
  fieldLabels?: unknown[];
  bubbleValues?: unknown[];
  coefficient?: unknown;
  [field: string]: unknown;
}

export type FieldBlocks = Record<string, FieldBlock>;

export interface TemplateJson {
  fieldBlocks?: FieldBlocks;
  design?: unknown;
  [field: string]: unknown;
}

/** What the sheet read: question keys, `kitapcik1`, `adisoyadi<n>`, identity digits… */
export type ReadResult = Record<string, unknown>;

/** An achievement as a key row carries it: an id when sent, an object when the service returns results. */
export type RowGains = number | string | { gain_code?: unknown; gain_description?: unknown; [field: string]: unknown } | null;

export interface AnswerKeyRow {
  booklet: string;
  answer_key_and_achievements: Record<string, unknown> & { gains?: RowGains };
}

export type AnswerKey = AnswerKeyRow[];

export interface Achievement {
  id: number | string;
  lesson: string | null;
  gain_code: string | null;
  gain_description: string | null;
  code: string | null;
  name: string | null;
}

export interface DefinedAnswerKey {
  id: number | string;
  name: string;
  answer_key: AnswerKey;
}

/** The exam result record as far as scoring needs it. */
export interface ExamResultRecord {
  omr_forms?: { exam_type?: unknown; template_json?: TemplateJson | null } | null;
  answer_key?: unknown;
  result?: unknown;
  correct_delete_count?: unknown;
  [field: string]: unknown;
}

export interface Tally {
  count: number;
}

export interface ScoreEntry {
  name: string;
  coefficient: number;
  correct: Tally;
  incorrect: Tally;
  blank: Tally;
  net: number;
}

export type BookletSource = 'read' | 'single' | 'best-match' | 'unknown';

export interface ScoreSheet {
  gainsResultList: ScoreEntry[];
  totalCorrect: number;
  totalIncorrect: number;
  totalBlank: number;
  totalNet: number;
  booklet: string | null;
  bookletSource: BookletSource;
}

export interface LessonRow {
  totalQuestion: number;
  number_of_correct_questions: number;
  number_of_wrong_questions: number;
  number_of_blank_questions: number;
  net: string;
}

export const SINGLE_BOOKLET = 'Tek Kitapçık';
export const BOOKLET_TYPES = [SINGLE_BOOKLET, 'A', 'B', 'C', 'D', 'E', 'F'] as const;
export type BookletType = (typeof BOOKLET_TYPES)[number];

/** "How many wrong answers cancel a correct one"; "0" is no penalty. */
export const PENALTY_OPTIONS = [
  { value: '0', label: 'Götürmesin' },
  { value: '1', label: '1' },
  { value: '2', label: '2' },
  { value: '3', label: '3' },
  { value: '4', label: '4' },
  { value: '5', label: '5' },
] as const;
export const DEFAULT_PENALTY = '4';

export const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The rows of a key that have the row shape; anything else counts as no row. */
export function keyRows(value: unknown): AnswerKeyRow[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (row): row is AnswerKeyRow => isRecord(row) && isRecord(row.answer_key_and_achievements),
  );
}

/** Text of a scalar (a number becomes its text), else null. */
export function textOrNull(value: unknown): string | null {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}
