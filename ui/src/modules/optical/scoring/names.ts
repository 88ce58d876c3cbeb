// The name written on a sheet and the students it most resembles.
import { isRecord, textOrNull } from './records';
import { upperTr } from './text';

/** `adisoyadi1` … `adisoyadi<columns>`, an empty column as a space, white space collapsed. */
export function readName(result: unknown, columns = 30): string {
  const read = isRecord(result) ? result : {};
  let name = '';
  for (let i = 1; i <= columns; i += 1) {
    const letter = textOrNull(read[`adisoyadi${i}`])?.trim() ?? '';
    name += letter === '' ? ' ' : letter;
  }
  return name.replace(/\s+/g, ' ').trim();
}

const NAME_FOLD: Record<string, string> = { Ç: 'C', Ğ: 'G', İ: 'I', Ö: 'O', Ş: 'S', Ü: 'U' };
const normaliseName = (name: string): string =>
  upperTr(name).replace(/[ÇĞİÖŞÜ]/g, (c) => NAME_FOLD[c]!).replace(/[^A-Z0-9]/g, '');

/** 0 to 1: letters found in order, length likeness, and the unbroken run from the start. */
export function nameSimilarity(readNameText: string, studentName: string): number {
  const read = normaliseName(typeof readNameText === 'string' ? readNameText : '');
  const student = normaliseName(typeof studentName === 'string' ? studentName : '');
  if (read === '' || student === '') return 0;
  let cursor = 0;
  let matches = 0;
  let prefix = 0;
  let unbroken = true;
  for (const c of read) {
    const at = student.indexOf(c, cursor);
    if (at < 0) {
      unbroken = false;
      continue;
    }
    matches += 1;
    if (unbroken && at === cursor) prefix += 1;
    else unbroken = false;
    cursor = at + 1;
  }
  const shorter = Math.min(read.length, student.length);
  const longer = Math.max(read.length, student.length);
  return (0.6 * matches) / read.length + (0.2 * shorter) / longer + (0.2 * prefix) / read.length;
}

export const SUGGESTION_THRESHOLD = 0.35;
// Scores that are 0.35 in exact arithmetic may land a hair above it in floating point.
const THRESHOLD_EPSILON = 1e-9;

export interface StudentLike {
  name_lastname?: unknown;
  [field: string]: unknown;
}

export interface Suggestion<S> {
  student: S;
  score: number;
}

/** The students whose names resemble the sheet's more than the threshold, best first. */
export function suggestStudents<S extends StudentLike>(result: unknown, students: readonly S[] | null | undefined, limit = 3): Suggestion<S>[] {
  const name = readName(result, 30);
  if (name === '' || !students?.length) return [];
  return students
    .map((student) => ({ student, score: nameSimilarity(name, textOrNull(student?.name_lastname) ?? '') }))
    .filter((s) => s.score > SUGGESTION_THRESHOLD + THRESHOLD_EPSILON)
    .sort((a, b) => b.score - a.score)
    .slice(0, Math.max(0, limit));
}
