import { useMemo } from 'react';
import { FormDialog, FormField } from '@/components/app/dialogs';
import { Input } from '@/components/ui/input';
import { formatPhone, normalizePhone } from '@/lib/format';
import type { Branch } from '../api';
import { branchFieldsOf, branchSchema, EMPTY_BRANCH, formValuesOf, type BranchFormValues } from '../branch-form';
import { useBranchChanges } from '../hooks';

export interface BranchFormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The branch being edited; none for a new one. */
  branch?: Branch | null;
}

const TEXT_FIELDS = [
  ['company_name', 'Şube Adı'],
  ['contact_name', 'Yetkili Adı'],
  ['contact_surname', 'Yetkili Soyadı'],
] as const;

/** "Şube Ekle" and "Şube Bilgileri Düzenle". */
export function BranchFormDialog({ open, onOpenChange, branch }: BranchFormDialogProps) {
  const { create, update } = useBranchChanges();
  const editing = !!branch;
  // The form resets whenever this object changes, so it must not change while the user types.
  const values = useMemo(() => (branch ? formValuesOf(branch) : undefined), [branch]);
  return (
    <FormDialog<BranchFormValues>
      open={open}
      onOpenChange={onOpenChange}
      title={editing ? 'Şube Bilgileri Düzenle' : 'Şube Ekle'}
      submitLabel={editing ? 'Düzenle' : 'Ekle'}
      successMessage={editing ? 'Şube başarıyla güncellendi.' : 'Şube başarıyla eklendi.'}
      schema={branchSchema}
      defaultValues={EMPTY_BRANCH}
      values={values}
      onSubmit={async (values, form) => {
        const fields = branchFieldsOf(values, !!form.formState.dirtyFields.contact_phone, branch ?? undefined);
        if (branch) await update.mutateAsync({ original: branch, fields });
        else await create.mutateAsync(fields);
      }}
    >
      {TEXT_FIELDS.map(([name, label]) => (
        <FormField key={name} name={name} label={label} render={({ invalid, ...field }) => <Input {...field} aria-invalid={invalid} />} />
      ))}
      <FormField
        name="contact_phone"
        label="Yetkili Telefon Numarası"
        render={({ invalid, value, onChange, ...field }) => (
          <Input
            {...field}
            type="tel"
            inputMode="numeric"
            placeholder="(5##) ###-####"
            aria-invalid={invalid}
            value={formatPhone(value)}
            onChange={(event) => onChange(normalizePhone(event.currentTarget.value))}
          />
        )}
      />
    </FormDialog>
  );
}
