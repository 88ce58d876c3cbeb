import { LookupField } from '@/components/app/lookup-selects';
import type { ClassBranch } from '../api';
import { branchSchema, branchValuesOf, EMPTY_BRANCH } from '../forms';
import { useBranchChanges } from '../hooks';
import { StructureFormDialog } from './structure-form-dialog';
import { TextField } from './text-field';

export interface BranchFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  branch?: ClassBranch | null;
}

/** "Şube Oluştur" and "Şube Düzenle"; the class comes from the shared class lookup. */
export function BranchFormDialog({ branch, ...dialog }: BranchFormDialogProps) {
  return (
    <StructureFormDialog
      {...dialog}
      record={branch}
      titles={{ create: 'Şube Oluştur', edit: 'Şube Düzenle' }}
      successMessages={{ create: 'Şube başarıyla oluşturuldu.', edit: 'Şube başarıyla güncellendi.' }}
      schema={branchSchema}
      empty={EMPTY_BRANCH}
      valuesOf={branchValuesOf}
      changes={useBranchChanges()}
    >
      {(editing) => (
        <>
          <LookupField name="classes_id" label="Sınıf:" select="class" enabled={dialog.open} />
          <TextField name="name" label={editing ? 'Şube' : 'Şube Adı'} />
        </>
      )}
    </StructureFormDialog>
  );
}
