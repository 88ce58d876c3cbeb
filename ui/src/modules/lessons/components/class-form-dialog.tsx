import type { SchoolClass } from '../api';
import { classSchema, classValuesOf, EMPTY_CLASS } from '../forms';
import { useClassChanges } from '../hooks';
import { TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';

export interface ClassFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  schoolClass?: SchoolClass | null;
}

/** "Sınıf Oluştur" and "Sınıf Düzenle". */
export function ClassFormDialog({ schoolClass, ...dialog }: ClassFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={schoolClass}
      titles={{ create: 'Sınıf Oluştur', edit: 'Sınıf Düzenle' }}
      successMessages={{ create: 'Sınıf başarıyla oluşturuldu.', edit: 'Sınıf başarıyla güncellendi.' }}
      schema={classSchema}
      empty={EMPTY_CLASS}
      valuesOf={classValuesOf}
      changes={useClassChanges()}
    >
      {(editing) => <TextField name="name" label={editing ? 'Sınıf' : 'Sınıf Adı'} />}
    </RecordFormDialog>
  );
}
