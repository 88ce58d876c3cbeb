import { Info } from 'lucide-react';
import { useMemo } from 'react';
import { FormDialog, FormField } from '@/components/app/dialogs';
import { Input } from '@/components/ui/input';
import { Switch } from '@/components/ui/switch';
import type { Period } from '../api';
import { EMPTY_PERIOD, formValuesOf, periodSchema, type PeriodFormValues } from '../period-form';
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
export function PeriodFormDialog({ open, onOpenChange, period, hasActive }: PeriodFormDialogProps) {
  const { create, update } = usePeriodChanges();
  const editing = !!period;
  // The form resets whenever this object changes, so it must not change while the user types.
  const values = useMemo(() => (period ? formValuesOf(period) : undefined), [period]);
  return (
    <FormDialog<PeriodFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={editing ? 'Dönem Güncelle' : 'Dönem Oluştur'}
      submitLabel={editing ? 'Güncelle' : 'Oluştur'}
      successMessage={editing ? 'Dönem başarıyla güncellendi.' : 'Dönem başarıyla eklendi.'}
      schema={periodSchema}
      defaultValues={EMPTY_PERIOD}
      values={values}
      onSubmit={async ({ name, is_active }) => {
        if (period) await update.mutateAsync({ original: period, fields: { name, is_active } });
        else await create.mutateAsync({ name, is_active });
      }}
    >
      {(form) => (
        <>
          <FormField name="name" label="Adı" render={({ invalid, ...field }) => <Input {...field} aria-invalid={invalid} />} />
          <FormField
            name="is_active"
            label="Aktif dönem mi?"
            render={({ id, value, onChange, onBlur, name, ref }) => (
              <Switch id={id} name={name} ref={ref} checked={value === true} onCheckedChange={onChange} onBlur={onBlur} />
            )}
          />
          {!editing && hasActive && form.watch('is_active') && <ActivePeriodNote />}
        </>
      )}
    </FormDialog>
  );
}
