import { zodResolver } from '@hookform/resolvers/zod';
import { useMutation } from '@tanstack/react-query';
import { useEffect, useMemo } from 'react';
import { FormProvider, useForm } from 'react-hook-form';
import { z } from 'zod';
import { useInstitution } from '@/auth/institution';
import { useSessionUser } from '@/auth/hooks';
import { useWorkplaceRecord } from '@/components/app/chrome/use-chrome-data';
import { PhoneField, TextField } from '@/components/app/form-fields';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { formatIban, isEmailAddress, isValidIban, normalizeIban } from '@/lib/format';
import { notify } from '@/lib/toast';
import { followUpApi, paymentChanges } from '../api';
import { subMerchantValues, type SubMerchantStart, type SubMerchantValues } from '../follow-up';

const required = (message: string) => z.string().refine((value) => value.trim() !== '', message);

const schema = z.object({
  name: z.string(),
  gsmNumber: z.string().refine((value) => value === '' || value.length >= 10, 'Lütfen geçerli bir telefon numarası belirtin.'),
  taxOffice: required('Lütfen vergi dairesini belirtin.'),
  taxNumber: required('Lütfen vergi numarasını belirtin.'),
  legalCompanyTitle: required('Lütfen yasal şirket ünvanını belirtin.'),
  email: required('Lütfen geçerli bir e-posta adresi belirtin').refine(isEmailAddress, 'Lütfen geçerli bir e-posta adresi belirtin.'),
  address: required('Lütfen geçerli adres bilgisi belirtin.').refine((value) => value.trim().length >= 10, 'Lütfen en az 10 karakter belirtin'),
  iban: z.string().refine(isValidIban, 'Lütfen geçerli bir iban belirtin.'),
}) satisfies z.ZodType<SubMerchantValues>;

const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** "Ödeme Ayarları": the institution's record as a card-payment sub-merchant. */
export function PaymentSettingsCard() {
  const { companyId } = useInstitution();
  const company = (useSessionUser()?.company ?? {}) as Record<string, unknown>;
  const record = useWorkplaceRecord();
  const start: SubMerchantStart = useMemo(
    () => ({ companyName: text(company.company_name), contactPhone: text(company.contact_phone), taxNumber: text(company.tax_number), record: record.data ?? null }),
    [company.company_name, company.contact_phone, company.tax_number, record.data],
  );
  const form = useForm<SubMerchantValues>({ resolver: zodResolver(schema), defaultValues: subMerchantValues(start), mode: 'onTouched' });
  useEffect(() => form.reset(subMerchantValues(start)), [start, form]);
  const save = useMutation({
    mutationFn: (values: SubMerchantValues) => followUpApi.saveSubMerchant(companyId, values, start),
    meta: paymentChanges.meta('subMerchant', companyId),
  });
  const submit = form.handleSubmit(async (values) => {
    await save.mutateAsync(values);
    notify.success('Ödeme bilgileri başarıyla güncellendi.');
  });
  const missing = record.isFetched && record.data === null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>Ödeme Ayarları</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {missing && (
          <div role="note" className="rounded-md border border-info/40 bg-info/10 p-3 text-sm">
            <strong className="block">Ödeme Detayları</strong>
            Online ödeme işlemleri için alt kısımda bulunan bilgileri doldurmanız gerekmektedir. Eğer bilgiler doldurulmazsa veli ödemelerinde online ödeme alınamayacaktır.
          </div>
        )}
        <FormProvider {...form}>
          <form className="grid gap-4 sm:grid-cols-2" noValidate onSubmit={(event) => void submit(event).catch(() => undefined)}>
            <TextField name="name" label="Alt Üye İşyeri Adı" />
            <PhoneField name="gsmNumber" label="Alt Üye İşyeri Telefon Numarası" />
            <TextField name="taxOffice" label="Alt Üye İşyeri Vergi Dairesi" />
            <TextField name="taxNumber" label="Alt Üye İşyeri Vergi Numarası" readOnly />
            <TextField name="legalCompanyTitle" label="Alt Üye İşyeri Yasal Şirket Ünvanı" />
            <TextField name="email" label="Alt Üye İşyeri E-Posta Adresi" type="email" />
            <TextField name="address" label="Alt Üye İşyeri Adresi" />
            <TextField name="iban" label="Alt Üye İşyeri IBAN Bilgisi" keep={normalizeIban} show={formatIban} placeholder="TR00 0000 0000 0000 0000 0000 00" />
            <div className="sm:col-span-2 flex justify-end">
              <Button type="submit" busy={save.isPending}>Değişiklikleri Kaydet</Button>
            </div>
          </form>
        </FormProvider>
      </CardContent>
    </Card>
  );
}
