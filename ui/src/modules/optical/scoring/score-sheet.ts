// Scoring one read sheet against its answer key, and the exam score of the result.
import { isQuestionKeyOf, questionBlocks, questionPrefix, withoutBlockSuffix, type QuestionBlock } from './blocks';
import { coefficientOf, SCORE_BASE } from './coefficients';
import {
  isRecord, keyRows, SINGLE_BOOKLET, textOrNull,
  type AnswerKeyRow, type ExamResultRecord, type LessonRow, type ReadResult, type ScoreEntry, type ScoreSheet,
} from './records';
import { normaliseBooklet } from './text';

/** Penalty per wrong answer: none for "0" or nothing, else 1 ÷ the value. */
export function penaltyOf(correctDeleteCount: unknown): number {
  const text = textOrNull(correctDeleteCount);
  if (text === null || text.trim() === '' || text.trim() === '0') return 0;
  const value = Number(text.trim());
  return Number.isFinite(value) && value > 0 ? 1 / value : 0;
}

const readValue = (value: unknown): string => textOrNull(value)?.trim() ?? '';

/** Adds each question key of the row not yet held; the first row holding a key wins. */
function addOptions(options: Map<string, string>, row: AnswerKeyRow): void {
  const entry = row.answer_key_and_achievements;
  for (const key in entry) {
    if (key !== 'gains' && Object.hasOwn(entry, key) && !options.has(key)) options.set(key, textOrNull(entry[key]) ?? '');
  }
}

function optionsOfRows(rows: readonly AnswerKeyRow[]): Map<string, string> {
  const options = new Map<string, string>();
  for (const row of rows) addOptions(options, row);
  return options;
}

interface BookletGroup {
  booklet: string;
  options: Map<string, string>;
}

/** The key's booklets in order of first appearance, compared normalised. */
function bookletGroups(rows: readonly AnswerKeyRow[]): Map<string, BookletGroup> {
  const groups = new Map<string, BookletGroup>();
  for (const row of rows) {
    const norm = normaliseBooklet(row.booklet);
    let group = groups.get(norm);
    if (!group) {
      group = { booklet: typeof row.booklet === 'string' ? row.booklet : '', options: new Map() };
      groups.set(norm, group);
    }
    addOptions(group.options, row);
  }
  return groups;
}

/** Each answered key with the block it belongs to, found once per sheet. */
function questionsOf(blocks: readonly QuestionBlock[], result: ReadResult): Array<[number, string, string]> {
  const found: Array<[number, string, string]> = [];
  const keys = Object.keys(result);
  blocks.forEach((block, index) => {
    for (const key of keys) {
      if (isQuestionKeyOf(block.prefix, key)) found.push([index, key, readValue(result[key])]);
    }
  });
  return found;
}

interface Counts {
  correct: number;
  wrong: number;
  blank: number;
}

function tally(value: string, option: string, counts: Counts): void {
  if (value === '') counts.blank += 1;
  else if (value === option) counts.correct += 1;
  else counts.wrong += 1;
}

function scoreAgainst(
  blocks: readonly QuestionBlock[],
  questions: ReadonlyArray<[number, string, string]>,
  options: ReadonlyMap<string, string>,
  penalty: number,
  examType: unknown,
): Omit<ScoreSheet, 'booklet' | 'bookletSource'> {
  const counts: Counts[] = blocks.map(() => ({ correct: 0, wrong: 0, blank: 0 }));
  for (const [index, key, value] of questions) {
    const option = options.get(key);
    if (option !== undefined) tally(value, option, counts[index]!);
  }
  const gainsResultList: ScoreEntry[] = blocks.map((block, index) => {
    const { correct, wrong, blank } = counts[index]!;
    return {
      name: block.name,
      coefficient: coefficientOf(block.block.coefficient, block.name, examType),
      correct: { count: correct },
      incorrect: { count: wrong },
      blank: { count: blank },
      net: correct - wrong * penalty,
    };
  });
  const totalCorrect = counts.reduce((sum, c) => sum + c.correct, 0);
  const totalIncorrect = counts.reduce((sum, c) => sum + c.wrong, 0);
  const totalBlank = counts.reduce((sum, c) => sum + c.blank, 0);
  return { gainsResultList, totalCorrect, totalIncorrect, totalBlank, totalNet: totalCorrect - totalIncorrect * penalty };
}

const templateOf = (record: ExamResultRecord) => (isRecord(record?.omr_forms) ? record.omr_forms : null);

/** The score sheet of one exam result record; a missing piece scores as empty. */
export function scoreSheet(record: ExamResultRecord): ScoreSheet {
  const form = templateOf(record);
  const template = isRecord(form?.template_json) ? form.template_json : null;
  const blocks = questionBlocks(template?.fieldBlocks);
  const result: ReadResult = isRecord(record?.result) ? record.result : {};
  const penalty = penaltyOf(record?.correct_delete_count);
  const examType = form?.exam_type;
  const questions = questionsOf(blocks, result);
  const groups = bookletGroups(keyRows(record?.answer_key));
  const read = normaliseBooklet(result.kitapcik1);
  const score = (options: ReadonlyMap<string, string>) => scoreAgainst(blocks, questions, options, penalty, examType);

  const readGroup = groups.get(read);
  if (readGroup) return { ...score(readGroup.options), booklet: readGroup.booklet, bookletSource: 'read' };
  const all = [...groups.values()];
  if (all.length === 1) return { ...score(all[0]!.options), booklet: all[0]!.booklet, bookletSource: 'single' };
  if (all.length > 1) {
    let best = { ...score(all[0]!.options), booklet: all[0]!.booklet };
    for (const group of all.slice(1)) {
      const sheet = score(group.options);
      if (sheet.totalNet > best.totalNet) best = { ...sheet, booklet: group.booklet };
    }
    return { ...best, bookletSource: 'best-match' };
  }
  return { ...score(new Map()), booklet: null, bookletSource: 'unknown' };
}

/** Net × coefficient over the entries plus the exam type's base; 0 for a type without a score. */
export function examScore(gainsResultList: readonly ScoreEntry[] | null | undefined, examType: unknown): number {
  if (typeof examType !== 'string' || !Object.hasOwn(SCORE_BASE, examType)) return 0;
  let sum = 0;
  for (const entry of gainsResultList ?? []) {
    if (entry.net !== 0 && entry.coefficient !== 0) sum += entry.net * entry.coefficient;
  }
  return sum + SCORE_BASE[examType]!;
}

export interface ScoredRecord<R extends ExamResultRecord = ExamResultRecord> {
  record: R;
  sheet: ScoreSheet;
  studentScore: number;
  totalNet: number;
}

/** A record with its score sheet and score, by the record's own exam type even when listed with others. */
export function scoreRecord<R extends ExamResultRecord>(record: R): ScoredRecord<R> {
  const sheet = scoreSheet(record);
  return {
    record,
    sheet,
    studentScore: examScore(sheet.gainsResultList, templateOf(record)?.exam_type),
    totalNet: sheet.gainsResultList.reduce((sum, entry) => sum + entry.net, 0),
  };
}

/** One lesson's figures for the evaluation report: the read booklet's rows compared exactly, no best match. */
export function lessonRow(answerKey: unknown, result: unknown, blockKey: string, record: ExamResultRecord): LessonRow {
  const read: ReadResult = isRecord(result) ? result : {};
  const booklet = textOrNull(read.kitapcik1) || SINGLE_BOOKLET;
  const options = optionsOfRows(keyRows(answerKey).filter((row) => row.booklet === booklet));
  const template = templateOf(record)?.template_json;
  const blocks = isRecord(template) && isRecord(template.fieldBlocks) ? template.fieldBlocks : {};
  const block = Object.hasOwn(blocks, blockKey) && isRecord(blocks[blockKey]) ? blocks[blockKey] : undefined;
  const prefix = block ? questionPrefix(blockKey, block) : withoutBlockSuffix(blockKey);
  const counts: Counts = { correct: 0, wrong: 0, blank: 0 };
  for (const key of Object.keys(read)) {
    const option = isQuestionKeyOf(prefix, key) ? options.get(key) : undefined;
    if (option !== undefined) tally(readValue(read[key]), option, counts);
  }
  const net = counts.correct - counts.wrong * penaltyOf(record?.correct_delete_count);
  return {
    totalQuestion: counts.correct + counts.wrong + counts.blank,
    number_of_correct_questions: counts.correct,
    number_of_wrong_questions: counts.wrong,
    number_of_blank_questions: counts.blank,
    net: net.toFixed(2),
  };
}
