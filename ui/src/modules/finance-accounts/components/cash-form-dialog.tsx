import { TextAreaField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';
import { EMPTY_CASH, cashSchema, cashValuesOf } from '../forms';
import { useCashChanges } from '../hooks';
import type { CashBox } from '../types';

export interface CashFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  cash: CashBox | null;
}

/** "Kasa Oluştur" and "Kasa Bilgilerini Düzenle". */
export function CashFormDialog({ cash, ...dialog }: CashFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={cash}
      titles={{ create: 'Kasa Oluştur', edit: 'Kasa Bilgilerini Düzenle' }}
      successMessages={{ create: 'Kasa başarıyla oluşturuldu.', edit: 'Kasa başarıyla güncellendi.' }}
      schema={cashSchema}
      empty={EMPTY_CASH}
      valuesOf={cashValuesOf}
      changes={useCashChanges()}
    >
      {() => (
        <>
          <TextField name="name" label="Adı" />
          <TextAreaField name="description" label="Açıklama" />
        </>
      )}
    </RecordFormDialog>
  );
}
