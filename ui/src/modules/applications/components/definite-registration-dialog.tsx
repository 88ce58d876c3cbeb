import { useMemo } from 'react';
import { useFormContext, useWatch, type FieldValues } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { FormField } from '@/components/app/form-fields';
import { SelectInput } from '@/components/app/filters';
import type { OptionValue } from '@/components/app/filters';
import { ClassBranchSelect, LookupField } from '@/components/app/lookup-selects';
import { useLookupRows } from '@/components/app/lookup-selects/use-lookup-rows';
import type { Registration } from '../api';
import {
  convertClassOf, DIALOG_TEXTS, MATURITY_RANGES, SMS_NOTES, dayInput, definiteBody, definiteSchema, definiteSuccess, formValuesOf, identityInput,
  seedOf, suggestionName, type DefiniteFormValues, type DialogMode,
} from '../forms';
import { useCompanyFlags, useRegistrationChanges, useRegistrationDetail } from '../hooks';
import { EmailField } from './email-field';
import { DateField, MoneyField, TextAreaField, TextField, Wide } from '@/components/app/form-fields';

export interface DefiniteRegistrationDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  mode: DialogMode;
  /** The pre-registration (convert) or the registration (update, renew); none for a new one. */
  record?: Registration | null;
}

const periodLabel = (row: Record<string, unknown>) => `${String(row.name ?? '')}${row.is_active === true ? ' - Aktif Dönem' : ''}`;
const digits = (n: number) => (text: string) => text.replace(/\D/g, '').slice(0, n);

/** Creates, converts, edits or renews a definite registration. */
export function DefiniteRegistrationDialog({ open, onOpenChange, mode, record }: DefiniteRegistrationDialogProps) {
  const { isAcademy } = useCompanyFlags();
  const { saveDefinite } = useRegistrationChanges();
  const { rows: classes, loaded: classesLoaded, isLoading: classesLoading } = useLookupRows('classes', open);
  const { rows: branches, loaded: branchesLoaded } = useLookupRows('classesBranch', open);
  // A pre-registration's row names its class only: the class id comes from its detail, else from the class list.
  const converting = mode === 'convert' && record != null;
  const detail = useRegistrationDetail(record?.id ?? undefined, open && converting);
  const seeding =
    converting && (detail.isPending || (convertClassOf(record, detail.data, []) == null && classesLoading));
  const seed = useMemo(() => {
    const base = seedOf(mode, record);
    const seededClass = converting && !seeding ? convertClassOf(record, detail.data, classes) : null;
    return seededClass == null ? base : { ...base, class: seededClass };
  }, [mode, record, converting, seeding, detail.data, classes]);
  const values = useMemo(() => formValuesOf(mode, seed, isAcademy), [mode, seed, isAcademy]);
  const schema = useMemo(
    // Membership is checked only against lists that arrived: a failed (or refused) lookup must not block the save.
    () => definiteSchema({ isAcademy, classes: classesLoaded ? (classes as never) : undefined, branches: branchesLoaded ? (branches as never) : undefined }),
    [isAcademy, classes, branches, classesLoaded, branchesLoaded],
  );
  const { title } = DIALOG_TEXTS[mode];
  return (
    <FormDialog<DefiniteFormValues, Registration | null | undefined>
      as="sheet"
      size="xl"
      open={open}
      onOpenChange={onOpenChange}
      title={title}
      submitLabel={title}
      schema={schema as never}
      values={values}
      loading={seeding}
      successMessage={definiteSuccess}
      onSubmit={async (typed, form) => {
        const body = definiteBody(mode, seed, typed, form.formState.dirtyFields as Record<string, unknown>);
        const created = await saveDefinite.mutateAsync({ mode, body });
        return DIALOG_TEXTS[mode].call === 'create' ? created : record;
      }}
    >
      <DefiniteFields open={open} mode={mode} record={record} isAcademy={isAcademy} />
    </FormDialog>
  );
}

function DefiniteFields({ open, mode, record, isAcademy }: { open: boolean; mode: DialogMode; record?: Registration | null; isAcademy: boolean }) {
  const form = useFormContext<DefiniteFormValues>();
  const classId = useWatch<FieldValues>({ name: 'class' }) as OptionValue | null;
  // An untouched name field suggests from the loaded record's name.
  const nameOf = (field: 'name_lastname' | 'parent_name_lastname') => () =>
    suggestionName(record, field, form.getFieldState(field).isDirty, form.getValues(field));
  const note = SMS_NOTES[mode];
  return (
    <>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        <Wide wide>
          <LookupField name="active_period" label="Dönem" select="period" optionLabel={periodLabel} placeholder="Seçiniz" enabled={open} />
        </Wide>
        <TextField name="scholl" label="Okul" hint="(Zorunlu değil)" wide />
        <TextField name="identity" label="T.C Kimlik Numarası" keep={identityInput} inputMode="numeric" />
        <TextField name="name_lastname" label="Adı Soyadı" />
        <DateField name="date_of_birth" label="Doğum Tarihi" />
        <EmailField name="email" label="Email" nameOf={nameOf('name_lastname')} />
        <TextField name="phone" label="Telefon Numarası" keep={digits(10)} inputMode="tel" wide />
        <LookupField name="class" label="Sınıfı" select="class" placeholder="Seçiniz" enabled={open} />
        <FormField
          name="class_branch"
          label="Şube"
          render={({ value, onChange, onBlur, id }) => (
            <ClassBranchSelect
              id={id}
              classId={classId}
              value={value as OptionValue | null}
              placeholder="Seçiniz"
              enabled={open}
              onChange={(next) => {
                const { isTouched } = form.getFieldState('class_branch');
                onChange(next);
                if (isTouched || form.formState.isSubmitted) onBlur();
              }}
            />
          )}
        />
        <TextField name="parent_identity" label="Veli T.C Kimlik Numarası" keep={identityInput} inputMode="numeric" />
        <TextField name="parent_name_lastname" label="Veli Adı Soyadı" />
        <TextField name="parent_phone" label="Veli Telefon Numarası" keep={digits(10)} inputMode="tel" />
        <EmailField name="parent_email" label="Veli Email" nameOf={nameOf('parent_name_lastname')} />
        {!isAcademy && <MoneyField name="registration_fee" label="Kayıt Ücreti" wide />}
        <TextAreaField name="address" label="Adres" wide />
        <Wide wide>
          <LookupField name="payment_method" label="Ödeme Yöntemi" select="paymentMethod" placeholder="Seçiniz" enabled={open} />
        </Wide>
        <Wide wide>
          <LookupField name="payment_installment" label="Taksit" select="installmentCount" placeholder="Seçiniz" enabled={open} />
        </Wide>
        <TextField name="monthly_date" label="Düzenli Ödeme Günü" keep={dayInput} inputMode="numeric" />
        <FormField
          name="installment_maturity_range"
          label="Taksit Vade Aralığı"
          render={({ value, onChange, onBlur, id }) => (
            <SelectInput id={id} value={value as OptionValue | null} options={MATURITY_RANGES} onChange={(next) => (onChange(next == null ? null : Number(next)), onBlur())} />
          )}
        />
        <DateField name="first_installment_date" label="İlk Taksit Ödeme Tarihi" wide />
        <DateField name="created_at" label="Kayıt Tarihi" wide />
        <TextAreaField name="notes" label="Not" wide />
      </div>
      {note && <p className="m-0 text-sm text-muted-foreground">{note}</p>}
    </>
  );
}
