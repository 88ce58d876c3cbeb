import { useEffect, useMemo, useState } from 'react';
import { useWatch, type UseFormReturn } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { CommitField, dirtyNames, PhoneField, SelectField, TextAreaField, TextField, Wide } from '@/components/app/form-fields';
import { FilePicker } from '@/components/app/upload';
import { LookupField } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import type { Employee } from '../api';
import { employeeBody, employeeDefaults, employeeSchema, employeeValuesOf, type EmployeeFormValues } from '../forms';
import { useEmployeeChanges, useMajorOptions } from '../hooks';
import { Avatar } from './avatar';
import { AttentionDot, ATTENTION_TEXT } from './attention-dot';

export interface EmployeeFormSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The employee being edited (the detail record); none for a new one. */
  employee: Employee | null;
}

const digitsOnly = (max: number) => (text: string) => text.replace(/\D/g, '').slice(0, max);

function PictureField({ stored }: { stored: string | null | undefined }) {
  return (
    <CommitField
      name="image"
      label="Personel Resmi"
      wide
      render={({ id, value, commit }) => <PicturePicker id={id} file={value as File | null} stored={stored} onFile={commit} />}
    />
  );
}

function PicturePicker({ id, file, stored, onFile }: { id: string; file: File | null; stored: string | null | undefined; onFile: (file: File | null) => void }) {
  const [preview, setPreview] = useState<string | null>(null);
  useEffect(() => {
    if (!file) return setPreview(null);
    const url = URL.createObjectURL(file);
    setPreview(url);
    return () => URL.revokeObjectURL(url);
  }, [file]);
  return (
    <div className="flex items-center gap-4">
      <Avatar src={preview ?? stored} name="" size={56} />
      <FilePicker id={id} accept="image/png,image/jpeg" buttonLabel="Resim Seç" onFiles={(files) => onFile(files[0] ?? null)} />
    </div>
  );
}

function MajorField({ needsAttention, form }: { needsAttention: boolean; form: UseFormReturn<EmployeeFormValues> }) {
  const majors = useMajorOptions();
  const chosen = useWatch({ control: form.control, name: 'major_id' });
  const attention = needsAttention && (chosen == null || chosen === '');
  return (
    <div className={attention ? 'rounded-md border border-destructive p-2' : undefined} data-attention={attention || undefined}>
      <SelectField
        name="major_id"
        label={attention ? <span className="flex items-center gap-2">Branş <AttentionDot /></span> : 'Branş'}
        hint={attention ? ATTENTION_TEXT : undefined}
        options={majors.data ?? []}
        loading={majors.isLoading}
        placeholder="Branş seçin"
      />
    </div>
  );
}

/** "Personel Kaydı Oluştur" and "Personel Kaydı Güncelle", as a large sheet from the right. */
export function EmployeeFormSheet({ open, onOpenChange, employee }: EmployeeFormSheetProps) {
  const { companyId } = useInstitution();
  const changes = useEmployeeChanges();
  const editing = employee !== null;
  const values = useMemo(() => (employee ? employeeValuesOf(employee) : undefined), [employee]);
  return (
    <FormDialog<EmployeeFormValues>
      as="sheet"
      size="lg"
      open={open}
      onOpenChange={onOpenChange}
      title={editing ? 'Personel Kaydı Güncelle' : 'Personel Kaydı Oluştur'}
      submitLabel={editing ? 'Düzenle' : 'Oluştur'}
      successMessage={editing ? 'Personel bilgileri başarıyla güncellendi.' : 'Personel başarıyla oluşturuldu.'}
      schema={employeeSchema}
      defaultValues={employeeDefaults()}
      values={values}
      onSubmit={async (typed, form) => {
        if (employee) {
          const phoneEdited = dirtyNames(form.formState.dirtyFields).has('phone');
          await changes.update.mutateAsync(employeeBody(companyId, typed, { record: employee, phoneEdited }));
        } else {
          await changes.create.mutateAsync(employeeBody(companyId, typed));
        }
      }}
    >
      {(form) => (
        <div className="grid gap-4 sm:grid-cols-2">
          <PictureField stored={employee?.image} />
          <TextField name="name" label="Adı" />
          <TextField name="surname" label="Soyadı" />
          <PhoneField name="phone" label="Telefon No" />
          <TextField name="email" label="Mail Adresi" type="email" inputMode="email" />
          <TextField name="identity" label="TC Kimlik No" inputMode="numeric" keep={digitsOnly(11)} />
          <Wide>
            <LookupField name="job_id" label="Meslek" select="job" />
          </Wide>
          <Wide wide>
            <MajorField needsAttention={employee?.major_isactive === false} form={form} />
          </Wide>
          <TextAreaField name="address" label="Adres" wide />
          <TextAreaField name="description" label="Açıklama" wide />
        </div>
      )}
    </FormDialog>
  );
}
