import type { ReactNode } from 'react';
import { useFormContext, useWatch } from 'react-hook-form';
import { DateField, NumberField, SwitchField, TextField } from '@/components/app/form-fields';
import { ClassAndBranchFields, StudentsField } from '@/components/app/lookup-selects';
import { RichTextField } from '@/components/app/rich-text';

/** The fields both dialogs share; `documents` is the create file field or the update drop zone. */
export function ExamFields({ documents, updating = false }: { documents: ReactNode; updating?: boolean }) {
  const { control } = useFormContext();
  const individual = useWatch({ control, name: 'individual' }) as boolean;
  return (
    <>
      <SwitchField name="individual" label="Bireysel Sınav" />
      {individual ? (
        <StudentsField name="students" label="Öğrenci Adı" />
      ) : (
        <ClassAndBranchFields classField="class_id" branchField="branch_id" branchClearable={updating} />
      )}
      {documents}
      <TextField name="exam_name" label="Sınav Adı" />
      <RichTextField name="exam_description" label="Sınav Detayı" />
      <DateField name="exam_date" label="Sınav Tarihi" />
      <NumberField name="duration_minutes" label="Sınav Süresi" />
    </>
  );
}
