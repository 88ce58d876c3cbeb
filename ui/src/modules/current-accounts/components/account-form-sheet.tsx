import { Info } from 'lucide-react';
import { useMemo } from 'react';
import { useWatch, type UseFormReturn } from 'react-hook-form';
import { dirtyNames } from '@/components/app/form-fields';
import { FormDialog } from '@/components/app/dialogs';
import { FormField, PhoneField, TextAreaField, TextField, Wide } from '@/components/app/form-fields';
import { LookupSelect } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import {
  accountSchema, accountValuesOf, corporateDefaults, createAccountBody, individualDefaults, linkedValues,
  updateAccountBody, type AccountFormValues, type CurrentAccount, type LinkChoice,
} from '../forms';
import { useAccountChanges } from '../hooks';

export interface AccountFormSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The account being edited; none for a new one. */
  account: CurrentAccount | null;
}

const digitsOnly = (max: number) => (text: string) => text.replace(/\D/g, '').slice(0, max);

function Radios<V extends string>({ name, options, value, onPick }: { name: string; options: [V, string][]; value: V; onPick: (value: V) => void }) {
  return (
    <div role="radiogroup" className="flex flex-wrap gap-4">
      {options.map(([option, label]) => (
        <label key={option} className="flex items-center gap-2 text-sm">
          <input type="radio" name={name} value={option} checked={value === option} onChange={() => onPick(option)} />
          {label}
        </label>
      ))}
    </div>
  );
}

const LINK_NOTES = {
  student: ['Öğrenci seçiminde cari hesap bilgileri değiştirilemez.', 'Bilgilerde değişiklik yapmak istiyorsanız kayıt işlemleri sayfasından yapmalısınız.'],
  employee: ['Personel seçiminde cari hesap bilgileri değiştirilemez.', 'Bilgilerde değişiklik yapmak istiyorsanız personel yönetimi sayfasından yapmalısınız.'],
} as const;

function LinkPicker({ form, link }: { form: UseFormReturn<AccountFormValues>; link: 'student' | 'employee' }) {
  const linked = useWatch({ control: form.control, name: 'linked' });
  const [first, second] = LINK_NOTES[link];
  return (
    <div className="flex flex-col gap-2 rounded-md border border-primary/30 bg-primary/5 p-3 text-sm" data-link-box={link}>
      <FormField
        name="linked"
        label={link === 'student' ? 'Öğrenci Seçin:' : 'Personel Seçin:'}
        render={({ id }) => (
          <LookupSelect
            id={id}
            select={link}
            valueKey="unique_id"
            value={linked}
            emptyText={link === 'student' ? 'Öğrenci kaydı bulunamadı' : 'Personel kaydı bulunamadı'}
            onChange={(_, record) => form.reset(record ? linkedValues(link, record) : individualDefaults(link))}
          />
        )}
      />
      <p className="flex items-start gap-2 text-muted-foreground">
        <Info className="mt-0.5 size-4 shrink-0" aria-hidden />
        <span>
          {first}
          <br />
          {second}
        </span>
      </p>
    </div>
  );
}

function AccountFields({ form, creating }: { form: UseFormReturn<AccountFormValues>; creating: boolean }) {
  const [kind, link] = useWatch({ control: form.control, name: ['isCompany', 'link'] });
  const corporate = kind === 'Corporate';
  const linked = !corporate && link !== 'other';
  return (
    <>
      {creating && (
        <>
          <Radios
            name="isCompany"
            options={[['Personal', 'Bireysel Hesap'], ['Corporate', 'Kurumsal Hesap']]}
            value={kind}
            onPick={(next) => form.reset(next === 'Corporate' ? corporateDefaults() : individualDefaults())}
          />
          {!corporate && (
            <Radios<LinkChoice>
              name="link"
              options={[['employee', 'Personel'], ['student', 'Öğrenci'], ['other', 'Diğer']]}
              value={link}
              onPick={(next) => form.reset(individualDefaults(next))}
            />
          )}
          {linked && <LinkPicker form={form} link={link as 'student' | 'employee'} />}
        </>
      )}
      {/* A linked account's data belongs to the student or employee record. */}
      <fieldset disabled={linked} className="m-0 grid min-w-0 gap-4 border-0 p-0 sm:grid-cols-2">
        {corporate ? (
          <>
            <TextField name="company_name" label="Firma Tam Adı" wide />
            <TextField name="tax_office" label="Vergi Dairesi" />
            <TextField name="tax_number" label="Vergi No" inputMode="numeric" keep={digitsOnly(10)} />
          </>
        ) : (
          <>
            <TextField name="name" label="Adı" />
            <TextField name="surname" label="Soyadı" />
            <TextField name="identity" label="TC Kimlik No" inputMode="numeric" keep={digitsOnly(11)} />
          </>
        )}
        <PhoneField name="phone" label="Telefon No" />
        <Wide wide>
          <TextField name="email" label="Mail Adresi" type="email" inputMode="email" />
        </Wide>
        <Wide wide>
          <TextAreaField name="address" label="Adres" />
        </Wide>
        <Wide wide>
          <TextAreaField name="description" label="Açıklama" />
        </Wide>
      </fieldset>
    </>
  );
}

/** "Cari Hesap Kaydı Oluştur" and "Cari Hesap Kaydı Güncelle", as a large sheet from the right. */
export function AccountFormSheet({ open, onOpenChange, account }: AccountFormSheetProps) {
  const { companyId } = useInstitution();
  const changes = useAccountChanges();
  const editing = account !== null;
  const values = useMemo(() => (account ? accountValuesOf(account) : undefined), [account]);
  return (
    <FormDialog<AccountFormValues>
      as="sheet"
      size="lg"
      open={open}
      onOpenChange={onOpenChange}
      title={editing ? 'Cari Hesap Kaydı Güncelle' : 'Cari Hesap Kaydı Oluştur'}
      submitLabel={editing ? 'Güncelle' : 'Oluştur'}
      successMessage={editing ? 'Cari hesap başarıyla güncellendi.' : 'Cari hesap başarıyla oluşturuldu.'}
      schema={accountSchema}
      defaultValues={individualDefaults()}
      values={values}
      onSubmit={async (typed, form) => {
        if (account) await changes.update.mutateAsync(updateAccountBody(companyId, account, typed, dirtyNames(form.formState.dirtyFields)));
        else await changes.create.mutateAsync(createAccountBody(companyId, typed));
      }}
    >
      {(form) => <AccountFields form={form} creating={!editing} />}
    </FormDialog>
  );
}
