import { X } from 'lucide-react';
import { useMemo, useState } from 'react';
import { FormDialog } from '@/components/app/dialogs';
import { CommitField, DateField, NumberField, PhoneField, SelectField, TextField } from '@/components/app/form-fields';
import { Badge } from '@/components/ui/badge';
import { Input } from '@/components/ui/input';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import type { Profile, SensitiveProfile } from '../api';
import { CONTRACT_TYPES, EDUCATION_LEVELS, optionsOf } from '../file-rules';
import { addCertificate, profileBody, profileSchema, profileValuesOf, type ProfileFormValues } from '../forms';
import { useSaveProfile } from '../hooks';

const digitsOnly = (max: number) => (text: string) => text.replace(/\D/g, '').slice(0, max);
const ibanChars = (text: string) => text.toUpperCase().replace(/[^A-Z0-9 ]/g, '').slice(0, 42);

function CertificatesInput({ id, value, commit }: { id: string; value: string[]; commit: (next: string[]) => void }) {
  const [typed, setTyped] = useState('');
  return (
    <div className="flex flex-col gap-2">
      <Input
        id={id}
        value={typed}
        placeholder="Sertifika adı yazıp Enter'a basın"
        onChange={(event) => setTyped(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== 'Enter') return;
          event.preventDefault();
          commit(addCertificate(value, typed));
          setTyped('');
        }}
      />
      {value.length > 0 && (
        <span className="flex flex-wrap gap-1">
          {value.map((item) => (
            <Badge key={item} className="gap-1">
              {item}
              <button type="button" aria-label={`${item} sertifikasını kaldır`} onClick={() => commit(value.filter((c) => c !== item))}>
                <X className="size-3" aria-hidden />
              </button>
            </Badge>
          ))}
        </span>
      )}
    </div>
  );
}

function Heading({ children }: { children: string }) {
  return <h3 className="text-sm font-semibold sm:col-span-2">{children}</h3>;
}

/** "Özlük Bilgilerini Düzenle": SGK and IBAN only editable (and sent) while the sensitive profile is shown. */
export function ProfileFormSheet({ open, onOpenChange, employeeId, profile, sensitive }: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  employeeId: Id;
  profile: Profile;
  sensitive: SensitiveProfile | null;
}) {
  const { companyId } = useInstitution();
  const save = useSaveProfile(employeeId);
  const loaded = sensitive !== null;
  const values = useMemo(() => profileValuesOf(profile, sensitive), [profile, sensitive]);
  const schema = useMemo(() => profileSchema(loaded), [loaded]);
  return (
    <FormDialog<ProfileFormValues>
      as="sheet"
      size="lg"
      open={open}
      onOpenChange={onOpenChange}
      title="Özlük Bilgilerini Düzenle"
      submitLabel="Kaydet"
      successMessage="Özlük bilgileri kaydedildi."
      schema={schema}
      defaultValues={values}
      values={values}
      onSubmit={(typed) => save.mutateAsync(profileBody(companyId, employeeId, typed, loaded))}
    >
      <div className="grid gap-4 sm:grid-cols-2">
        <Heading>Çalışma Bilgileri</Heading>
        <SelectField name="contract_type" label="Sözleşme Türü" options={optionsOf(CONTRACT_TYPES)} placeholder="Sözleşme türü seçin" />
        <NumberField name="annual_leave_days" label="Yıllık İzin Hakkı (gün)" decimals={1} hint="Boş bırakılırsa kıdeme göre yasal alt sınır kullanılır." />
        <DateField name="start_date" label="İşe Giriş Tarihi" />
        <DateField name="probation_end_date" label="Deneme Süresi Sonu" />
        <DateField name="end_date" label="İşten Çıkış Tarihi" />
        <DateField name="birth_date" label="Doğum Tarihi" />
        <Heading>Kimlik ve Ödeme Bilgileri</Heading>
        <fieldset disabled={!loaded} className="m-0 grid min-w-0 gap-4 border-0 p-0 sm:col-span-2 sm:grid-cols-2" data-sensitive-fields>
          <TextField name="sgk_number" label="SGK Sicil No" inputMode="numeric" keep={digitsOnly(26)} />
          <TextField name="iban" label="IBAN" keep={ibanChars} hint={loaded ? undefined : 'Düzenlemek için önce bilgileri "Göster" ile açın.'} />
        </fieldset>
        <Heading>Acil Durum Kişisi</Heading>
        <TextField name="emergency_contact_name" label="Adı Soyadı" maxLength={120} />
        <PhoneField name="emergency_contact_phone" label="Telefon No" />
        <TextField name="emergency_contact_relation" label="Yakınlık" maxLength={60} />
        <Heading>Eğitim ve Sertifikalar</Heading>
        <SelectField name="education_level" label="Eğitim Düzeyi" options={optionsOf(EDUCATION_LEVELS)} placeholder="Eğitim düzeyi seçin" />
        <TextField name="graduation_year" label="Mezuniyet Yılı" inputMode="numeric" keep={digitsOnly(4)} />
        <TextField name="school" label="Okul" maxLength={160} />
        <TextField name="department" label="Bölüm" maxLength={160} />
        <CommitField
          name="certificates"
          label="Sertifikalar"
          wide
          render={({ id, value, commit }) => <CertificatesInput id={id} value={(value as string[] | undefined) ?? []} commit={commit} />}
        />
      </div>
    </FormDialog>
  );
}
