import { DateField, FormField } from '@/components/app/form-fields';
import { LookupField } from '@/components/app/lookup-selects';
import { RichTextEditor } from '@/components/app/rich-text';

/** "Ders", "Ödev Detayı" (at most 320 px high) and "Ödev Bitiş Tarihi". */
export function LessonDetailsAndDeadline({ children }: { children?: React.ReactNode }) {
  return (
    <>
      <LookupField name="lessons_id" label="Ders" select="homeworkLesson" />
      {children}
      <FormField
        name="homework_details"
        label="Ödev Detayı"
        render={({ value, onChange, onBlur, id, invalid }) => (
          <div onBlur={onBlur}>
            <RichTextEditor id={id} aria-label="Ödev Detayı" invalid={invalid} imageUpload className="max-h-80 overflow-auto" value={(value as string) ?? ''} onChange={onChange} />
          </div>
        )}
      />
      <DateField name="homework_time" label="Ödev Bitiş Tarihi" />
    </>
  );
}
