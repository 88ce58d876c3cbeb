// Today's lessons of a branch from the saved timetable, and which one is on now.
import { formatDate } from '@/lib/format';
import { periodAtTime, sectionDayLessons, type SectionLesson, type TimetablePeople, type TimetableView } from '../timetable';

/** The timetable counts days from Monday = 0, so Sunday is 6. */
export const timetableDay = (date: Date) => (date.getDay() + 6) % 7;

/** The timetable section of a class branch. */
export const sectionKeyOf = (classId: unknown, branchId: unknown) => `${String(classId)}-${String(branchId)}`;

export interface TodayLesson extends SectionLesson {
  readonly teachers: string;
  readonly now: boolean;
}

export function todayLessons(view: TimetableView | undefined, sectionKey: string | null, people: TimetablePeople | undefined, at: Date): TodayLesson[] {
  if (!view || !sectionKey) return [];
  const names = new Map((people?.teachers ?? []).map((t) => [String(t.id), `${t.name} ${t.surname}`.trim()]));
  const current = periodAtTime(view.model.settings.classHours, formatDate(at, 'time'));
  return sectionDayLessons(view, sectionKey, timetableDay(at)).map((lesson) => ({
    ...lesson,
    teachers: lesson.teacherIds.map((id) => names.get(id) ?? '').filter(Boolean).join(', '),
    now: lesson.period === current,
  }));
}

export const lessonNumber = (lesson: SectionLesson) => `${lesson.period + 1}. ders`;
export const lessonTime = (lesson: SectionLesson) => (lesson.startTime && lesson.endTime ? `${lesson.startTime} – ${lesson.endTime}` : '');

export function selectedLessonSentence(lesson: TodayLesson) {
  const parts = [lessonNumber(lesson), lessonTime(lesson), lesson.subject, lesson.teachers].filter((part) => part.trim() !== '');
  return `Seçilen ders: ${parts.join(' · ')}. Yoklama gün ve şube için kaydedilir.`;
}
