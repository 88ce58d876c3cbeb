import type { ImportTexts } from './texts';

export const ACCEPTED_EXTENSIONS = ['.xlsx', '.xls', '.csv'] as const;

export type FileChoice = { ok: true; file: File } | { ok: false; name: string; reason: string };

/** The drop zone takes exactly one file of an accepted type; a refusal names the file and why. */
export function chooseFile(
  files: readonly File[],
  texts: Pick<ImportTexts, 'rejectedFileType' | 'rejectedFileCount'>,
): FileChoice {
  const [file] = files;
  if (!file) return { ok: false, name: '', reason: texts.rejectedFileCount };
  if (files.length > 1) return { ok: false, name: file.name, reason: texts.rejectedFileCount };
  const lower = file.name.toLowerCase();
  if (!ACCEPTED_EXTENSIONS.some((extension) => lower.endsWith(extension))) {
    return { ok: false, name: file.name, reason: texts.rejectedFileType };
  }
  return { ok: true, file };
}
