// Turkish text rules shared by the matchers.

const FOLD: Record<string, string> = {
  ç: 'c', Ç: 'C', ğ: 'g', Ğ: 'G', ı: 'i', İ: 'I', ö: 'o', Ö: 'O', ş: 's', Ş: 'S', ü: 'u', Ü: 'U',
};
const FOLD_RE = /[çÇğĞıİöÖşŞüÜ]/g;

export const foldTurkish = (text: string): string => text.replace(FOLD_RE, (c) => FOLD[c] ?? c);

export const upperTr = (text: string): string => text.toLocaleUpperCase('tr-TR');
export const lowerTr = (text: string): string => text.toLocaleLowerCase('tr-TR');

/** Lower case, folded, with ı and İ as i and any other accent dropped. */
export function foldedLower(text: string): string {
  return foldTurkish(text).normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
}

/** `Fen Bilimleri` → `fenbilimleri`. */
export const lessonKey = (lessonName: string): string => foldedLower(lessonName).replace(/\s+/g, '');

// A key holds the same few booklet texts on every row, and locale-aware upper-casing is slow.
const bookletMemo = new Map<string, string>();

/** How booklets compare while scoring: trimmed, underscores as spaces, upper case by the Turkish rules. */
export function normaliseBooklet(booklet: unknown): string {
  if (typeof booklet !== 'string') return '';
  let norm = bookletMemo.get(booklet);
  if (norm === undefined) {
    norm = upperTr(booklet.trim().replace(/_/g, ' '));
    if (bookletMemo.size >= 256) bookletMemo.clear();
    bookletMemo.set(booklet, norm);
  }
  return norm;
}

/** Edit distance over code points; `same` decides when two characters are equal. */
export function levenshtein(a: string, b: string): number {
  const x = [...a];
  const y = [...b];
  let previous = Array.from({ length: y.length + 1 }, (_, j) => j);
  for (let i = 1; i <= x.length; i += 1) {
    const current = [i];
    for (let j = 1; j <= y.length; j += 1) {
      const cost = x[i - 1] === y[j - 1] ? 0 : 1;
      current[j] = Math.min(previous[j]! + 1, current[j - 1]! + 1, previous[j - 1]! + cost);
    }
    previous = current;
  }
  return previous[y.length]!;
}
