import { useMemo } from 'react';
import { useWatch, type UseFormReturn } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { SelectInput } from '@/components/app/filters';
import { dirtyNames, FormField, MoneyField, SelectField, TextAreaField } from '@/components/app/form-fields';
import { LookupField } from '@/components/app/lookup-selects';
import { Input } from '@/components/ui/input';
import { CASH_BANK_OPTIONS, EMPTY_ENTRY, entrySchema, entryValuesOf, type EntryFormValues, type IncomeExpenseEntry } from '../forms';
import { useEntryChanges, useTypes } from '../hooks';

export interface EntryFormSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  entry: IncomeExpenseEntry | null;
}

function EntryFields({ form }: { form: UseFormReturn<EntryFormValues> }) {
  const kind = useWatch({ control: form.control, name: 'cash_bank' });
  const types = useTypes();
  const typeOptions = useMemo(
    () => (types.data ?? []).map((row) => ({ value: String(row.id), label: `${row.type ?? ''} - ${row.type_name ?? ''}` })),
    [types.data],
  );
  return (
    <>
      <SelectField name="type_id" label="Tipi" options={typeOptions} loading={types.isLoading} placeholder="Seçiniz" />
      <FormField
        name="cash_bank"
        label="Kasa/Banka Seçimi"
        render={({ id }) => <SelectKind id={id} form={form} />}
      />
      {kind === 'bank' && <LookupField key="bank" name="bank_id" label="Banka" select="bank" placeholder="Seçiniz" />}
      {kind === 'cash' && <LookupField key="cash" name="cash_id" label="Kasa" select="cash" placeholder="Seçiniz" />}
      <FormField
        name="transaction_date"
        label="İşlem Tarihi"
        render={({ id, value, onChange, onBlur, invalid }) => (
          <Input id={id} type="datetime-local" value={(value as string) ?? ''} onChange={(event) => onChange(event.target.value)} onBlur={onBlur} aria-invalid={invalid} />
        )}
      />
      <MoneyField name="price" label="Tutar" />
      <TextAreaField name="description" label="Açıklama" />
    </>
  );
}

/** Changing the kind clears both accounts. */
function SelectKind({ id, form }: { id: string; form: UseFormReturn<EntryFormValues> }) {
  const value = useWatch({ control: form.control, name: 'cash_bank' });
  return (
    <SelectInput
      id={id}
      options={CASH_BANK_OPTIONS}
      value={value}
      onChange={(next) => {
        form.setValue('cash_bank', next as EntryFormValues['cash_bank'], { shouldDirty: true, shouldValidate: true });
        form.setValue('bank_id', null, { shouldDirty: true });
        form.setValue('cash_id', null, { shouldDirty: true });
      }}
    />
  );
}

/** "Gelir/Gider Ekle" and "Gelir/Gider Güncelle", as a sheet from the right. */
export function EntryFormSheet({ open, onOpenChange, entry }: EntryFormSheetProps) {
  const changes = useEntryChanges();
  const values = useMemo(() => (entry ? entryValuesOf(entry) : undefined), [entry]);
  return (
    <FormDialog<EntryFormValues>
      as="sheet"
      open={open}
      onOpenChange={onOpenChange}
      title={entry ? 'Gelir/Gider Güncelle' : 'Gelir/Gider Ekle'}
      submitLabel={entry ? 'Güncelle' : 'Ekle'}
      successMessage={entry ? 'Gelir/Gider başarıyla güncellendi.' : 'Gelir/Gider başarıyla eklendi.'}
      schema={entrySchema}
      defaultValues={EMPTY_ENTRY}
      values={values}
      onSubmit={async (typed, form) => {
        if (entry) await changes.update.mutateAsync({ row: entry, values: typed, changed: dirtyNames(form.formState.dirtyFields) });
        else await changes.create.mutateAsync(typed);
      }}
    >
      {(form) => <EntryFields form={form} />}
    </FormDialog>
  );
}
