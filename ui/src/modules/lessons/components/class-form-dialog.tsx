import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import type { SchoolClass } from '../api';
import { classSchema, classValuesOf, EMPTY_CLASS, type ClassFormValues } from '../forms';
import { useClassChanges } from '../hooks';
import { TextField } from './text-field';

export interface ClassFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  schoolClass?: SchoolClass | null;
}

/** "Sınıf Oluştur" and "Sınıf Düzenle". */
export function ClassFormDialog({ open, onOpenChange, schoolClass }: ClassFormDialogProps) {
  const { create, update } = useClassChanges();
  const values = useMemo(() => (schoolClass ? classValuesOf(schoolClass) : undefined), [schoolClass]);
  return (
    <FormDialog<ClassFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={schoolClass ? 'Sınıf Düzenle' : 'Sınıf Oluştur'}
      submitLabel={schoolClass ? 'Güncelle' : 'Oluştur'}
      successMessage={schoolClass ? 'Sınıf başarıyla güncellendi.' : 'Sınıf başarıyla oluşturuldu.'}
      schema={classSchema}
      defaultValues={EMPTY_CLASS}
      values={values}
      onSubmit={async (fields) => {
        if (schoolClass) await update.mutateAsync({ original: schoolClass, fields });
        else await create.mutateAsync(fields);
      }}
    >
      <TextField name="name" label={schoolClass ? 'Sınıf' : 'Sınıf Adı'} />
    </FormDialog>
  );
}
