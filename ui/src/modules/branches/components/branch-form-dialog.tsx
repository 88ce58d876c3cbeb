import { PhoneField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';
import type { Branch } from '../api';
import { branchFieldsOf, branchSchema, EMPTY_BRANCH, formValuesOf } from '../forms';
import { useBranchChanges } from '../hooks';

export interface BranchFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The branch being edited; none for a new one. */
  branch?: Branch | null;
}

/** "Şube Ekle" and "Şube Bilgileri Düzenle". */
export function BranchFormDialog({ branch, ...dialog }: BranchFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={branch}
      titles={{ create: 'Şube Ekle', edit: 'Şube Bilgileri Düzenle' }}
      submitLabels={{ create: 'Ekle', edit: 'Düzenle' }}
      successMessages={{ create: 'Şube başarıyla eklendi.', edit: 'Şube başarıyla güncellendi.' }}
      schema={branchSchema}
      empty={EMPTY_BRANCH}
      valuesOf={formValuesOf}
      fieldsOf={(values, form, original) => branchFieldsOf(values, !!form.formState.dirtyFields.contact_phone, original)}
      changes={useBranchChanges()}
    >
      {() => (
        <>
          <TextField name="company_name" label="Şube Adı" />
          <TextField name="contact_name" label="Yetkili Adı" />
          <TextField name="contact_surname" label="Yetkili Soyadı" />
          <PhoneField name="contact_phone" label="Yetkili Telefon Numarası" />
        </>
      )}
    </RecordFormDialog>
  );
}
