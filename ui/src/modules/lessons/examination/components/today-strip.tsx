import { Badge } from '@/components/ui/badge';
import { cn } from '@/components/ui/cn';
import { lessonNumber, lessonTime, selectedLessonSentence, type TodayLesson } from '../today';

/** "Bugünün dersleri": a tap on a lesson takes today and loads the list. */
export function TodayStrip({ lessons, picked, onPick }: { lessons: TodayLesson[]; picked: TodayLesson | null; onPick: (lesson: TodayLesson) => void }) {
  if (lessons.length === 0) return null;
  return (
    <section aria-label="Bugünün dersleri" className="flex flex-col gap-2 rounded-lg border border-border p-3">
      <h3 className="m-0 text-sm font-semibold">Bugünün dersleri</h3>
      <div className="flex flex-wrap gap-2">
        {lessons.map((lesson) => (
          <button
            key={lesson.period}
            type="button"
            data-period={lesson.period}
            onClick={() => onPick(lesson)}
            className={cn(
              'flex cursor-pointer flex-col items-start gap-0.5 rounded-md border border-border px-3 py-2 text-left text-sm',
              picked?.period === lesson.period && 'border-primary bg-primary/5',
            )}
          >
            <span className="flex items-center gap-2 font-medium">
              {lessonNumber(lesson)}
              {lesson.now && <Badge tone="success">Şimdi</Badge>}
            </span>
            {lessonTime(lesson) && <span className="text-muted-foreground">{lessonTime(lesson)}</span>}
            {lesson.subject && <span>{lesson.subject}</span>}
            {lesson.teachers && <span className="text-muted-foreground">{lesson.teachers}</span>}
          </button>
        ))}
      </div>
      <p className="m-0 text-sm text-muted-foreground">
        {picked ? selectedLessonSentence(picked) : 'Derse dokunun: tarih bugüne alınır ve öğrenci listesi gelir.'}
      </p>
    </section>
  );
}
