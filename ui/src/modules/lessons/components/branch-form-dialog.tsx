import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { LookupField } from '@/components/app/lookup-selects';
import type { ClassBranch } from '../api';
import { branchSchema, branchValuesOf, EMPTY_BRANCH, type BranchFormValues } from '../forms';
import { useBranchChanges } from '../hooks';
import { TextField } from './text-field';

export interface BranchFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  branch?: ClassBranch | null;
}

/** "Şube Oluştur" and "Şube Düzenle"; the class comes from the shared class lookup. */
export function BranchFormDialog({ open, onOpenChange, branch }: BranchFormDialogProps) {
  const { create, update } = useBranchChanges();
  const values = useMemo(() => (branch ? branchValuesOf(branch) : undefined), [branch]);
  return (
    <FormDialog<BranchFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={branch ? 'Şube Düzenle' : 'Şube Oluştur'}
      submitLabel={branch ? 'Güncelle' : 'Oluştur'}
      successMessage={branch ? 'Şube başarıyla güncellendi.' : 'Şube başarıyla oluşturuldu.'}
      schema={branchSchema}
      defaultValues={EMPTY_BRANCH}
      values={values}
      onSubmit={async (fields) => {
        if (branch) await update.mutateAsync({ original: branch, fields });
        else await create.mutateAsync(fields);
      }}
    >
      <LookupField name="classes_id" label="Sınıf:" select="class" enabled={open} />
      <TextField name="name" label={branch ? 'Şube' : 'Şube Adı'} />
    </FormDialog>
  );
}
