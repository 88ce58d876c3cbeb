// Standard point coefficients by lesson name, and the base each exam type adds.

export const STANDARD_COEFFICIENTS: Readonly<Record<string, { lgs: number; other: number }>> = {
  turkce: { lgs: 4.348, other: 3.3 },
  matematik: { lgs: 4.2538, other: 3.3 },
  fenbilimleri: { lgs: 4.123, other: 3.4 },
  dinkulturu: { lgs: 1.899, other: 1.899 },
  ingilizce: { lgs: 1.5075, other: 1.5075 },
  sosyalbilgiler: { lgs: 1.666, other: 3.4 },
};

export const SCORE_BASE: Readonly<Record<string, number>> = { lgs: 194.78, yks: 100 };

/** The block's own coefficient when it is a finite number, else the table's, else 1. */
export function coefficientOf(own: unknown, lessonName: string, examType: unknown): number {
  if (typeof own === 'number' && Number.isFinite(own)) return own;
  const standard = Object.hasOwn(STANDARD_COEFFICIENTS, lessonName) ? STANDARD_COEFFICIENTS[lessonName] : undefined;
  if (!standard) return 1;
  return examType === 'lgs' ? standard.lgs : standard.other;
}
