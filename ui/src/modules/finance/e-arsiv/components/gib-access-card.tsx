import { zodResolver } from '@hookform/resolvers/zod';
import { useState } from 'react';
import { FormProvider, useForm } from 'react-hook-form';
import { z } from 'zod';
import { useConfirm } from '@/components/app/dialogs';
import { PasswordField, TextField } from '@/components/app/form-fields';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { useInstitution } from '@/auth/institution';
import { isGibVerified } from '../../payment-rules';
import { gibApi } from '../api';
import { useForgetStatus, useGibAccessStatus, useSaveGibLogin } from '../hooks';

const schema = z.object({
  username: z.string().trim().min(1, 'Kullanıcı kodunuzu girin.').min(3, 'Minimum 3 karakter girin.').max(50, 'Maksimum 50 karakter girin'),
  password: z.string().min(1, 'Şifrenizi girin.').max(50, 'Maksimum 50 karakter'),
});
type LoginValues = z.infer<typeof schema>;

const NOTE =
  'Bu modül vergiye tabi olan ve Gelir İdaresi Başkanlığına bağlı işlemleri gerçekleştirmeniz için gereklidir. Kullanıcı kodu ve şifreniz şifrelenerek koruma altına alınmaktadır.';

interface StatusResult {
  data: string;
  id?: unknown;
}

/** "GİB (Gelir İdaresi Başkanlığı) - eArşiv Portal Giriş Bilgileri" on the settings page (`#gib`). */
export function GibAccessCard() {
  const { companyId } = useInstitution();
  const status = useGibAccessStatus();
  const verified = isGibVerified(status.data);
  const result = verified ? ((status.data as { result: StatusResult }).result) : null;
  const [editing, setEditing] = useState(false);
  const confirm = useConfirm();
  const forgetStatus = useForgetStatus();
  const save = useSaveGibLogin();
  const form = useForm<LoginValues>({ resolver: zodResolver(schema), defaultValues: { username: '', password: '' }, mode: 'onTouched' });

  const submit = form.handleSubmit(async (values) => {
    try {
      await save.mutateAsync({ username: values.username.trim(), password: values.password });
    } catch (error) {
      reportOperationError(error);
      return;
    }
    notify.success('GİB bilgileriniz başarıyla doğrulandı ve kaydedildi.');
    form.reset({ username: '', password: '' });
    setEditing(false);
  });

  const forget = () =>
    void confirm({
      title: 'GİB Bilgilerini Unut',
      message: 'Kayıtlı GİB e-Arşiv giriş bilgileriniz silinecek. Emin misiniz?',
      confirmLabel: 'Bilgileri Unut',
      tone: 'destructive',
      successMessage: 'GİB bilgileriniz başarıyla silindi.',
      onConfirm: async () => {
        await gibApi.forgetLogin(companyId, result?.id);
        forgetStatus();
        setEditing(false);
      },
    });

  const showForm = !verified || editing;
  return (
    <Card>
      <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-2">
        <CardTitle>GİB (Gelir İdaresi Başkanlığı) - eArşiv Portal Giriş Bilgileri</CardTitle>
        <Badge tone={verified ? 'success' : 'warning'}>{verified ? 'Doğrulandı' : 'Doğrulanmadı'}</Badge>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {showForm ? (
          <FormProvider {...form}>
            <form className="grid gap-4 sm:grid-cols-2" noValidate onSubmit={(event) => void submit(event)} aria-label="GİB giriş bilgileri">
              <TextField name="username" label="Kullanıcı Kodu" placeholder="Kullanıcı adını giriniz" autoComplete="off" />
              <PasswordField name="password" label="Şifre" autoComplete="new-password" />
              <div className="flex gap-2 sm:col-span-2">
                <Button type="submit" busy={form.formState.isSubmitting}>Bilgileri Doğrula ve Kaydet</Button>
                {verified && editing && (
                  <Button variant="outline" onClick={() => { form.reset({ username: '', password: '' }); setEditing(false); }}>İptal</Button>
                )}
              </div>
            </form>
          </FormProvider>
        ) : (
          <div className="flex flex-wrap items-center justify-between gap-3">
            <div className="text-sm">
              Kullanıcı Kodunuz: <strong data-testid="gib-user-code">{`${result?.data.charAt(0) ?? ''}*****`}</strong>
            </div>
            <div className="flex gap-2">
              <Button variant="outline" onClick={() => { form.reset({ username: result?.data ?? '', password: '' }); setEditing(true); }}>Bilgileri Güncelle</Button>
              <Button variant="destructive" onClick={forget}>Bilgileri Unut</Button>
            </div>
          </div>
        )}
        <p className="text-sm text-muted-foreground">{NOTE}</p>
      </CardContent>
    </Card>
  );
}
