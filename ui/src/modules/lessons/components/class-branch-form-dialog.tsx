import { LookupField } from '@/components/app/lookup-selects';
import type { ClassBranch } from '../api';
import { classBranchSchema, classBranchValuesOf, EMPTY_CLASS_BRANCH } from '../forms';
import { useClassBranchChanges } from '../hooks';
import { TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';

export interface ClassBranchFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  branch?: ClassBranch | null;
}

/** "Şube Oluştur" and "Şube Düzenle"; the class comes from the shared class lookup. */
export function ClassBranchFormDialog({ branch, ...dialog }: ClassBranchFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={branch}
      titles={{ create: 'Şube Oluştur', edit: 'Şube Düzenle' }}
      successMessages={{ create: 'Şube başarıyla oluşturuldu.', edit: 'Şube başarıyla güncellendi.' }}
      schema={classBranchSchema}
      empty={EMPTY_CLASS_BRANCH}
      valuesOf={classBranchValuesOf}
      changes={useClassBranchChanges()}
    >
      {(editing) => (
        <>
          <LookupField name="classes_id" label="Sınıf:" select="class" enabled={dialog.open} />
          <TextField name="name" label={editing ? 'Şube' : 'Şube Adı'} />
        </>
      )}
    </RecordFormDialog>
  );
}
