import { useMemo } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { EMPTY_CASH, cashSchema, cashValuesOf, type CashFormValues } from '../forms';
import { useCashChanges } from '../hooks';
import type { CashBox } from '../types';
import { TextAreaField, TextField } from '@/components/app/form-fields';

export interface CashFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  cash: CashBox | null;
}

/** "Kasa Oluştur" and "Kasa Bilgilerini Düzenle". */
export function CashFormDialog({ open, onOpenChange, cash }: CashFormDialogProps) {
  const { create, update } = useCashChanges();
  const values = useMemo(() => (cash ? cashValuesOf(cash) : undefined), [cash]);
  return (
    <FormDialog<CashFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={cash ? 'Kasa Bilgilerini Düzenle' : 'Kasa Oluştur'}
      submitLabel={cash ? 'Güncelle' : 'Oluştur'}
      successMessage={cash ? 'Kasa başarıyla güncellendi.' : 'Kasa başarıyla oluşturuldu.'}
      schema={cashSchema}
      defaultValues={EMPTY_CASH}
      values={values}
      onSubmit={async (fields) => {
        if (cash) await update.mutateAsync({ row: cash, values: fields });
        else await create.mutateAsync(fields);
      }}
    >
      <TextField name="name" label="Adı" />
      <TextAreaField name="description" label="Açıklama" />
    </FormDialog>
  );
}
