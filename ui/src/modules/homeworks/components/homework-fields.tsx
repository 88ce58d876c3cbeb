import { useFormContext, useWatch } from 'react-hook-form';
import type { OptionValue } from '@/components/app/filters';
import { DateField, FormField } from '@/components/app/form-fields';
import { ClassBranchSelect, LookupField } from '@/components/app/lookup-selects';
import { RichTextEditor } from '@/components/app/rich-text';

/** "Sınıf", then "Şube" among the chosen class's branches. */
export function ClassAndBranchFields() {
  const { control } = useFormContext();
  const classId = useWatch({ control, name: 'classes_id' }) as OptionValue | null;
  return (
    <>
      <LookupField name="classes_id" label="Sınıf" select="class" />
      <FormField
        name="classes_branch_id"
        label="Şube"
        hint="Lütfen önce sınıf, daha sonrasında şube seçin"
        render={({ value, onChange, onBlur, id }) => (
          <ClassBranchSelect id={id} classId={classId} value={value as OptionValue | null} onChange={(next) => (onChange(next), onBlur())} />
        )}
      />
    </>
  );
}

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
