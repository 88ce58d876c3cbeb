import { zodResolver } from '@hookform/resolvers/zod';
import { useState } from 'react';
import { FormProvider, useForm } from 'react-hook-form';
import { useNavigate } from 'react-router-dom';
import { z } from 'zod';
import { errorMessageOf } from '@/lib/api';
import { authApi } from '../api';
import { CodeField, PasswordField, TextField } from '@/components/app/form-fields';
import { formStyles, SubmitOrCancel } from '../forms/form-parts';
import { isEmailAddress } from '@/lib/format';
import { exactLengthRule, ruled, strongPasswordRule } from '../forms/rules';
import { notify } from '@/lib/toast';
import { AuthCard } from './auth-layout';

const requestSchema = z.object({
  email: ruled((value) => {
    if (value.trim() === '') return 'Email adresi zorunludur.';
    return isEmailAddress(value.trim()) ? null : 'Geçersiz email adresi girdiniz';
  }),
});

const resetSchema = z.object({
  token: ruled(exactLengthRule(6, 'Doğrulama kodu 6 haneli olmalıdır.')),
  password: ruled(strongPasswordRule('Lütfen şifrenizi girin.')),
});

function RequestForm({ onSent }: { onSent(email: string): void }) {
  const form = useForm<z.infer<typeof requestSchema>>({ resolver: zodResolver(requestSchema), mode: 'onTouched', defaultValues: { email: '' } });
  const { isSubmitting } = form.formState;
  const submit = form.handleSubmit(async ({ email }) => {
    try {
      const answer = await authApi.forgotPassword({ email });
      notify.success('Şifre sıfırlama bağlantısı email adresinize gönderildi.');
      onSent(typeof answer?.email === 'string' && answer.email !== '' ? answer.email : email);
    } catch (error) {
      notify.error(errorMessageOf(error));
    }
  });
  return (
    <AuthCard title="Şifremi Sıfırla" description="Şifrenizi sıfırlamak için email adresinizi girin.">
      <FormProvider {...form}>
        <form className={formStyles.form} onSubmit={submit} noValidate>
          <TextField name="email" label="Email" type="email" placeholder="Email" />
          <SubmitOrCancel label="Gönder" busy={isSubmitting} />
        </form>
      </FormProvider>
    </AuthCard>
  );
}

function ResetForm({ email }: { email: string }) {
  const navigate = useNavigate();
  const form = useForm<z.infer<typeof resetSchema>>({ resolver: zodResolver(resetSchema), mode: 'onTouched', defaultValues: { token: '', password: '' } });
  const { isSubmitting } = form.formState;
  const submit = form.handleSubmit(async ({ token, password }) => {
    try {
      await authApi.resetPassword({ email, token, password });
      notify.success('Şifreniz başarıyla sıfırlandı.');
      void navigate('/auth/login', { replace: true });
    } catch (error) {
      notify.error(errorMessageOf(error));
    }
  });
  return (
    <AuthCard title="Şifremi Sıfırla" description="Email adresinize gönderilen doğrulama kodunu girin.">
      <FormProvider {...form}>
        <form className={formStyles.form} onSubmit={submit} noValidate>
          <CodeField name="token" label="Doğrulama Kodu" autoFocus />
          <PasswordField name="password" label="Şifre" autoComplete="new-password" />
          <SubmitOrCancel label="Sıfırla" busy={isSubmitting} />
        </form>
      </FormProvider>
    </AuthCard>
  );
}

/** Request a code by e-mail, then set a new password with it. */
export default function ForgotPasswordPage() {
  const [email, setEmail] = useState<string | null>(null);
  return email === null ? <RequestForm onSent={setEmail} /> : <ResetForm email={email} />;
}
