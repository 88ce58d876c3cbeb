export interface MultipartOptions {
  /** Leave null and undefined items out instead of sending the text "null"/"undefined". */
  skipNil?: boolean;
}

/** One field of a multipart body: an array value sends one part per element under the same name. */
export type MultipartEntry = readonly [name: string, value: unknown, options?: MultipartOptions];

/** Builds a multipart body in entry order: blobs and files as files, everything else as its text. */
export function buildMultipartBody(entries: readonly MultipartEntry[]): FormData {
  const form = new FormData();
  for (const [name, value, options] of entries) {
    for (const item of Array.isArray(value) ? value : [value]) {
      if (item == null && options?.skipNil) continue;
      if (item instanceof Blob) form.append(name, item);
      else form.append(name, String(item));
    }
  }
  return form;
}

/** The first element of a list, or undefined for an empty or missing list. */
export function firstFile<T>(list: readonly T[] | null | undefined): T | undefined {
  return list?.[0];
}
