import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { TextAreaField, TextField } from '@/components/app/form-fields';
import { useInstitution } from '@/auth/institution';
import type { Major } from '../api';
import { majorBody, majorSchema, majorValuesOf, type MajorFormValues } from '../forms';
import { useMajorChanges } from '../hooks';

export function MajorFormDialog({ open, onOpenChange, major }: { open: boolean; onOpenChange: (open: boolean) => void; major: Major | null }) {
  const { companyId } = useInstitution();
  const changes = useMajorChanges();
  const values = useMemo(() => majorValuesOf(major), [major]);
  return (
    <FormDialog<MajorFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={major ? 'Branş Kaydı Güncelle' : 'Branş Kaydı Oluştur'}
      submitLabel={major ? 'Düzenle' : 'Oluştur'}
      successMessage={major ? 'Branş başarıyla düzenlendi.' : 'Branş başarıyla oluşturuldu.'}
      schema={majorSchema}
      defaultValues={majorValuesOf(null)}
      values={values}
      onSubmit={async (typed) => {
        if (major) await changes.update.mutateAsync(majorBody(companyId, typed, major.id));
        else await changes.create.mutateAsync(majorBody(companyId, typed));
      }}
    >
      <TextField name="name" label="Branş Adı" />
      <TextAreaField name="description" label="Branş Açıklaması" />
    </FormDialog>
  );
}
