// The text rule every bounded field of a site document follows, and the messages both validators share.

// C0 controls except tab, line feed and carriage return, plus DEL.
// eslint-disable-next-line no-control-regex -- these controls are what the rule removes
const CONTROL = /[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/g;

export const MESSAGES = {
  required: 'Bu alan boş bırakılamaz',
  tooLong: (max: number) => `En fazla ${max} karakter`,
  notText: 'Metin olmalı',
  notObject: 'Nesne olmalı',
  notList: 'Liste olmalı',
  tooFew: (min: number) => `En az ${min} öğe olmalı`,
  tooMany: (max: number) => `En fazla ${max} öğe olmalı`,
  choice: 'Geçersiz seçenek',
  notBoolean: 'Evet ya da hayır olmalı',
  intRange: (min: number, max: number) => `${min} ile ${max} arasında bir tam sayı olmalı`,
  positiveInt: 'Pozitif bir tam sayı olmalı',
  missing: 'Bu alan zorunlu',
} as const;

/** Trimmed and cleared of control characters: the value a bounded text field keeps. */
export function cleanText(value: string): string {
  return value.replace(CONTROL, '').trim();
}

/** Length in code points, the unit both validators count limits in. */
export function charCount(value: string): number {
  let n = 0;
  for (let i = 0; i < value.length; i += 1) {
    const c = value.charCodeAt(i);
    if (c < 0xdc00 || c > 0xdfff) n += 1;
  }
  return n;
}

export type Checked<T> = { value: T } | { error: string };

/** A bounded text: min 0 allows empty, min 1 makes it required. */
export function checkText(input: unknown, min: number, max: number): Checked<string> {
  if (input === undefined) input = '';
  if (typeof input !== 'string') return { error: MESSAGES.notText };
  const value = cleanText(input);
  const length = charCount(value);
  if (length < min) return { error: MESSAGES.required };
  if (length > max) return { error: MESSAGES.tooLong(max) };
  return { value };
}
