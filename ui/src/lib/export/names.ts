import { formatWallClock, parseWallClock } from '@/lib/format/date';

export const SHEET_NAME_MAX = 31;

/** A name a spreadsheet accepts: no `\ / ? * [ ] :`, single spaces, no edge apostrophes, at most 31 characters. */
export function cleanSheetName(name: string): string {
  const cleaned = name
    .replace(/[\\/?*[\]:]/g, ' ')
    .replace(/\s+/g, ' ')
    .replace(/^[\s']+|[\s']+$/g, '');
  return [...cleaned].slice(0, SHEET_NAME_MAX).join('').trimEnd() || 'Sayfa1';
}

/** Distinct names for a workbook: a repeated name gets " (2)", " (3)", … within the length limit. */
export function uniqueSheetNames(names: readonly string[]): string[] {
  const taken = new Set<string>();
  return names.map((raw) => {
    const base = cleanSheetName(raw);
    let name = base;
    for (let n = 2; taken.has(name.toLocaleLowerCase('tr')); n += 1) {
      const suffix = ` (${n})`;
      name = [...base].slice(0, SHEET_NAME_MAX - suffix.length).join('').trimEnd() + suffix;
    }
    taken.add(name.toLocaleLowerCase('tr'));
    return name;
  });
}

/** "<slug>_ddMMyyyy_HHmmss" at offset 0, the reading every display uses; some files put another `separator` after the slug. */
export function timestampedName(slug: string, extension: string, now: Date = new Date(), separator = '_'): string {
  const stamp = formatWallClock(parseWallClock(now.toISOString())!, 'ddMMyyyy_HHmmss');
  return `${slug}${separator}${stamp}.${extension}`;
}

/** The caller's file name when not blank, else the slug with the time stamp. */
export const exportFileName = (fileSlug: string, fileName?: string, now?: Date): string =>
  fileName?.trim() ? fileName.trim() : timestampedName(fileSlug, 'xlsx', now);
