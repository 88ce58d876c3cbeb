import { DateField } from '@/components/app/form-fields';
import { LookupField } from '@/components/app/lookup-selects';
import { RichTextField } from '@/components/app/rich-text';

/** "Ders", "Ödev Detayı" (at most 320 px high) and "Ödev Bitiş Tarihi". */
export function LessonDetailsAndDeadline({ children }: { children?: React.ReactNode }) {
  return (
    <>
      <LookupField name="lessons_id" label="Ders" select="homeworkLesson" />
      {children}
      <RichTextField name="homework_details" label="Ödev Detayı" />
      <DateField name="homework_time" label="Ödev Bitiş Tarihi" />
    </>
  );
}
