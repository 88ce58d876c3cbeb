// Lesson columns and the answer key found in a parsed DAT/FMT pair.
import type { FieldBlock, AnswerKeyRow } from './records';
import { BOOKLET_TYPES, isRecord, textOrNull } from './records';
import { foldedLower, lessonKey, levenshtein, upperTr } from './text';

export const DAT_LESSONS = ['Türkçe', 'Matematik', 'Fen Bilimleri', 'Din Kültürü', 'Sosyal Bilgiler', 'İngilizce'] as const;

export type DatRow = Record<string, unknown>;
export interface FmtResult {
  fmt?: Record<string, { values?: unknown } | undefined>;
}

export interface LessonColumn {
  /** The column's name in the DAT file. */
  column: string;
  /** The lesson it matched, as shown. */
  lesson: string;
  /** The key its questions are named by. */
  key: string;
  block: FieldBlock;
}

const squeeze = (text: string): string => foldedLower(text).replace(/\s+/g, ' ').trim();

/** The first lesson one of whose words occurs in the column name. */
function lessonByWord(column: string): string | undefined {
  const name = foldedLower(column);
  return DAT_LESSONS.find((lesson) => foldedLower(lesson).split(/\s+/).some((word) => word !== '' && name.includes(word)));
}

/** The nearest lesson by a case- and accent-blind edit distance, the first of equal ones. */
function nearestLesson(column: string, compare: (text: string) => string): { lesson: string; distance: number } {
  let best = { lesson: DAT_LESSONS[0] as string, distance: Infinity };
  for (const lesson of DAT_LESSONS) {
    const distance = levenshtein(compare(column), compare(lesson));
    if (distance < best.distance) best = { lesson, distance };
  }
  return best;
}

const datRows = (value: unknown): DatRow[] => (Array.isArray(value) ? value.filter(isRecord) : []);

/** The lesson columns of the first DAT row, each as a question block with the FMT's option letters. */
export function lessonColumns(datResult: unknown, fmtResult: unknown): LessonColumn[] {
  const first = datRows(datResult)[0];
  if (!first) return [];
  const fmt = isRecord(fmtResult) && isRecord(fmtResult.fmt) ? fmtResult.fmt : {};
  return Object.keys(first).flatMap((column, index) => {
    let lesson = lessonByWord(column);
    let key: string;
    if (lesson !== undefined) key = lessonKey(lesson);
    else {
      const nearest = nearestLesson(column, foldedLower);
      if (nearest.distance > 4) return [];
      lesson = nearest.lesson;
      key = column;
    }
    const entry = fmt[String(index + 1)];
    const letters = isRecord(entry) ? (textOrNull(entry.values) ?? '') : '';
    const count = [...(textOrNull(first[column]) ?? '')].length;
    const block: FieldBlock = {
      type: 'question_area',
      fieldLabels: [`${foldedLower(key)}1..${count}`],
      bubbleValues: [...letters],
    };
    return [{ column, lesson, key, block }];
  });
}

const NAME_COLUMNS = ['adı soyadı', 'adı', 'soyadı'];
const blank = (value: unknown): boolean => (textOrNull(value) ?? '').trim() === '';

function bookletOf(row: DatRow): string | undefined {
  const raw = textOrNull(row['kitapçık türü']) ?? textOrNull(row['kitapçık']) ?? '';
  return BOOKLET_TYPES.find((type) => upperTr(type) === upperTr(raw.trim()));
}

const isKeyValue = (value: unknown): boolean => {
  const text = textOrNull(value) ?? '';
  return text !== '' && !/\s/.test(text);
};

/** The lesson a key row's column is filled into: by containment (the last), else the nearest within 2. */
function keyLessonOf(column: string): string | undefined {
  const name = squeeze(column);
  const containing = DAT_LESSONS.filter((lesson) => {
    const l = squeeze(lesson);
    return l.includes(name) || name.includes(l);
  });
  if (containing.length > 0) return containing[containing.length - 1];
  const nearest = nearestLesson(column, squeeze);
  return nearest.distance <= 2 ? nearest.lesson : undefined;
}

/** The answer key the DAT file carries in its rows without a name; empty when it carries none. */
export function answerKeyFromDat(datResult: unknown): AnswerKeyRow[] {
  const rows: AnswerKeyRow[] = [];
  for (const row of datRows(datResult)) {
    const booklet = bookletOf(row);
    if (!booklet || !NAME_COLUMNS.every((c) => blank(row[c]))) continue;
    if (!DAT_LESSONS.some((lesson) => isKeyValue(row[lesson.toLocaleLowerCase('tr-TR')]))) continue;
    for (const [column, value] of Object.entries(row)) {
      if (lessonByWord(column) === undefined) continue;
      const lesson = keyLessonOf(column);
      if (lesson === undefined) continue;
      const prefix = lessonKey(lesson);
      [...(textOrNull(value) ?? '')].forEach((option, j) => {
        if (option.trim() !== '') rows.push({ booklet, answer_key_and_achievements: { [`${prefix}${j + 1}`]: option, gains: 0 } });
      });
    }
  }
  return rows;
}
