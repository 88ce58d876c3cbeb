// Which achievements belong to a lesson: one rule for every editor.
import { isRecord, textOrNull, type Achievement } from './records';
import { foldedLower } from './text';

const LESSON_ALIASES: Record<string, string> = { dinkulturu: 'din', fenbilimleri: 'fen', sosyalbilgiler: 'sosyal' };

const RELATED: Record<string, readonly string[]> = {
  sosyal: ['sosyoloji', 'tarih', 'cografya', 'cagdas', 'din', 'felsefe', 'psikoloji', 'inkilap'],
  fen: ['fizik', 'kimya', 'biyoloji', 'fen bilimleri', 'fen bilgisi'],
  turkce: ['turkce', 'edebiyat', 'dil'],
  matematik: ['matematik', 'mantik', 'geometri'],
  din: ['din kulturu', 'din bilgisi', 'ahlak', 'islam'],
};

/** The lesson text as matched: cut at its first dot (a grade suffix), folded lower case. */
const lessonText = (lesson: string | null): string => foldedLower((lesson ?? '').split('.')[0] ?? '');

/** Does an achievement's lesson belong to the lesson of this question prefix or lesson key? */
export function belongsToLesson(achievementLesson: string | null, lesson: string): boolean {
  const folded = foldedLower(lesson);
  const key = LESSON_ALIASES[folded] ?? folded;
  if (key === '') return false;
  const text = lessonText(achievementLesson);
  if (text.includes(key)) return true;
  return (RELATED[key] ?? []).some((word) => text.includes(word));
}

export const achievementsOf = (achievements: readonly Achievement[], lesson: string): Achievement[] =>
  achievements.filter((a) => belongsToLesson(a.lesson, lesson));

/** "<gain_code> - <gain_description>", with the code appended where the wizard shows it. */
export const achievementLabel = (a: Achievement, withCode = false): string =>
  `${a.gain_code ?? ''} - ${a.gain_description ?? ''}${withCode ? (a.code ?? '') : ''}`;

/** An achievement list item with every field but `id` as text or null; anything without an id is dropped. */
export function toAchievements(value: unknown): Achievement[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).flatMap((item) => {
    const id = item.id;
    if (typeof id !== 'number' && typeof id !== 'string') return [];
    return [{
      id,
      lesson: textOrNull(item.lesson),
      gain_code: textOrNull(item.gain_code),
      gain_description: textOrNull(item.gain_description),
      code: textOrNull(item.code),
      name: textOrNull(item.name),
    }];
  });
}
