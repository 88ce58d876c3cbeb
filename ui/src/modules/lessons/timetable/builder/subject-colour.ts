// One colour per subject everywhere: a hash of its normalised text picks one of ten styles.
import { normalizeText } from '../text';

export const SUBJECT_COLOUR_COUNT = 10;

export function subjectColourIndex(subject: string): number {
  const text = normalizeText(subject);
  let h = 0;
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) >>> 0;
  return h % SUBJECT_COLOUR_COUNT;
}

/** Background, border and text of the ten styles; light enough for black text, printed with exact colours. */
const STYLES = [
  'bg-sky-100 border-sky-300 text-sky-950',
  'bg-emerald-100 border-emerald-300 text-emerald-950',
  'bg-amber-100 border-amber-300 text-amber-950',
  'bg-rose-100 border-rose-300 text-rose-950',
  'bg-violet-100 border-violet-300 text-violet-950',
  'bg-lime-100 border-lime-300 text-lime-950',
  'bg-orange-100 border-orange-300 text-orange-950',
  'bg-cyan-100 border-cyan-300 text-cyan-950',
  'bg-fuchsia-100 border-fuchsia-300 text-fuchsia-950',
  'bg-stone-200 border-stone-400 text-stone-950',
] as const;

export function subjectColour(subject: string): string {
  return STYLES[subjectColourIndex(subject)]!;
}
