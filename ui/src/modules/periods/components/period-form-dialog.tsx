import { Info } from 'lucide-react';
import { SwitchField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog } from '@/components/app/record-screens';
import type { Period } from '../api';
import { EMPTY_PERIOD, formValuesOf, periodSchema } from '../forms';
import { usePeriodChanges } from '../hooks';

export interface PeriodFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The period being edited; none for a new one. */
  period?: Period | null;
  /** The list on screen already holds an active period. */
  hasActive: boolean;
}

function ActivePeriodNote() {
  return (
    <div role="note" aria-labelledby="active-period-note" className="flex gap-3 rounded-md border border-amber-300 bg-amber-50 p-3 text-sm text-amber-900 dark:border-amber-700 dark:bg-amber-950 dark:text-amber-100">
      <Info aria-hidden className="mt-0.5 size-4 shrink-0" />
      <div className="flex flex-col gap-1">
        <p id="active-period-note" className="m-0 font-semibold">
          Dönem Ekleme
        </p>
        <p className="m-0">
          Şu an aktif bir döneminiz bulunmaktadır. Oluşturmak istediğiniz dönemi aktif olarak eklemeniz halinde var olan aktif döneminiz kapatılacaktır.
        </p>
      </div>
    </div>
  );
}

/** "Dönem Oluştur" and "Dönem Güncelle". */
export function PeriodFormDialog({ period, hasActive, ...dialog }: PeriodFormDialogProps) {
  return (
    <RecordFormDialog
      {...dialog}
      record={period}
      titles={{ create: 'Dönem Oluştur', edit: 'Dönem Güncelle' }}
      successMessages={{ create: 'Dönem başarıyla eklendi.', edit: 'Dönem başarıyla güncellendi.' }}
      schema={periodSchema}
      empty={EMPTY_PERIOD}
      valuesOf={formValuesOf}
      fieldsOf={({ name, is_active }) => ({ name, is_active })}
      changes={usePeriodChanges()}
    >
      {(editing, form) => (
        <>
          <TextField name="name" label="Adı" />
          <SwitchField name="is_active" label="Aktif dönem mi?" />
          {!editing && hasActive && form.watch('is_active') && <ActivePeriodNote />}
        </>
      )}
    </RecordFormDialog>
  );
}
