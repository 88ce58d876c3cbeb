import { FormDialog } from '@/components/app/dialogs';
import { LookupField } from '@/components/app/lookup-selects';
import { useFormContext } from 'react-hook-form';
import type { PreRegistrationFields } from '../api';
import { EMPTY_PRE_REGISTRATION, identityInput, preRegistrationSchema, preRegistrationSuccess } from '../forms';
import { useRegistrationChanges } from '../hooks';
import { EmailField } from './email-field';
import { DateField, TextField } from '@/components/app/form-fields';

export interface PreRegistrationSheetProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** "Ön Kayıt Oluştur": the short form that records an applicant. */
export function PreRegistrationSheet({ open, onOpenChange }: PreRegistrationSheetProps) {
  const { createPre } = useRegistrationChanges();
  return (
    <FormDialog<PreRegistrationFields, PreRegistrationFields>
      as="sheet"
      size="lg"
      open={open}
      onOpenChange={onOpenChange}
      title="Ön Kayıt Oluştur"
      submitLabel="Ön Kayıt oluştur"
      schema={preRegistrationSchema as never}
      defaultValues={EMPTY_PRE_REGISTRATION}
      successMessage={preRegistrationSuccess}
      onSubmit={async (fields) => (await createPre.mutateAsync(fields), fields)}
    >
      <PreRegistrationFieldsGrid open={open} />
    </FormDialog>
  );
}

function PreRegistrationFieldsGrid({ open }: { open: boolean }) {
  const form = useFormContext<PreRegistrationFields>();
  return (
    <>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        <TextField name="identity" label="T.C Kimlik Numarası" keep={identityInput} inputMode="numeric" />
        <TextField name="name_lastname" label="Adı Soyadı" />
        <DateField name="date_of_birth" label="Doğum Tarihi *" />
        <EmailField name="email" label="Email" nameOf={() => form.getValues('name_lastname')} />
        <TextField name="phone" label="Telefon Numarası" keep={(t) => t.replace(/\D/g, '').slice(0, 10)} inputMode="tel" />
        <LookupField name="class" label="Sınıfı" select="class" placeholder="Seçiniz" enabled={open} />
      </div>
      <p className="m-0 text-sm text-muted-foreground">
        Ön kayıt oluşturulunca "Telefon Numarası"na yazılan numaraya, kurumun SMS entegrasyonu üzerinden bilgilendirme SMS'i gider.
      </p>
    </>
  );
}
