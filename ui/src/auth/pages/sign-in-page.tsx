import { zodResolver } from '@hookform/resolvers/zod';
import { useEffect, useRef } from 'react';
import { FormProvider, useForm } from 'react-hook-form';
import { Link, useLocation, useNavigate } from 'react-router-dom';
import { z } from 'zod';
import { runtimeConfig } from '@/config/env';
import { errorMessageOf } from '@/lib/api';
import { platform } from '@/platform/platform';
import { authApi } from '../api';
import { startSessionFrom } from '../complete-sign-in';
import { PasswordField, TextField } from '@/components/app/form-fields';
import { FormInfo, formStyles } from '../forms/form-parts';
import { emailRule, passwordRule, ruled } from '../forms/rules';
import { notify } from '@/lib/toast';
import { fromOf } from '../return-path';
import { AuthCard, authStyles } from './auth-layout';

const schema = z.object({ email: ruled(emailRule), password: ruled(passwordRule) });
type SignInValues = z.infer<typeof schema>;

/** `email` and `password` (or the old misspelling `passwod`) from the address, when both are there. */
function credentialsInAddress(search: string): SignInValues | null {
  const params = new URLSearchParams(search);
  const email = params.get('email');
  const password = params.get('password') ?? params.get('passwod');
  return email !== null && password !== null ? { email, password } : null;
}

export default function SignInPage() {
  const location = useLocation();
  const navigate = useNavigate();
  const { appEnv, demo, flags } = runtimeConfig();
  const demoShown = appEnv === 'development' && demo !== null;
  const form = useForm<SignInValues>({
    resolver: zodResolver(schema),
    mode: 'onTouched',
    defaultValues: demoShown ? { email: demo.email, password: demo.password } : { email: '', password: '' },
  });
  const { isSubmitting } = form.formState;

  const submit = form.handleSubmit(async ({ email, password }) => {
    try {
      const answer = await authApi.signIn({ email: email.trim().toLowerCase(), password });
      if (answer.user?.is_two_factor === true) {
        void navigate('/auth/two-factor', {
          state: { id: answer.user.id, email: answer.user.email, from: fromOf(location.state) },
        });
        return;
      }
      startSessionFrom(answer);
    } catch (error) {
      notify.error(errorMessageOf(error));
    }
  });

  const autoLoginDone = useRef(false);
  useEffect(() => {
    if (!flags.urlAutoLogin || autoLoginDone.current) return;
    autoLoginDone.current = true;
    const credentials = credentialsInAddress(location.search);
    if (!credentials) return;
    form.setValue('email', credentials.email);
    form.setValue('password', credentials.password);
    void navigate({ pathname: location.pathname, hash: location.hash }, { replace: true, state: location.state });
    void submit();
  }, [flags.urlAutoLogin, form, location, navigate, submit]);

  const google = async () => {
    try {
      await platform.auth.signInWithGoogle();
    } catch (error) {
      notify.error(error instanceof Error ? error.message : String(error));
    }
  };

  return (
    <AuthCard title="TARVONA" description="Kurumunuzu Tarvona'ya katın; bütün okul işlerinizi tek panelden yönetin.">
      {demoShown && (
        <FormInfo title="Demo Giriş Bilgileri">
          <p>Email: {demo.email}</p>
          <p>Şifre: {demo.password}</p>
        </FormInfo>
      )}
      <FormProvider {...form}>
        <form className={formStyles.form} onSubmit={submit} noValidate>
          <TextField name="email" label="Email" type="email" placeholder="Email" autoFocus />
          <PasswordField name="password" label="Şifre" autoComplete="current-password" />
          <div className={authStyles.row}>
            <span />
            <Link className={authStyles.link} to="/auth/forgot-password">
              Şifreni mi unuttun?
            </Link>
          </div>
          <button type="submit" className={`button button--primary ${formStyles.submit}`} disabled={isSubmitting}>
            {isSubmitting ? 'Lütfen bekleyin...' : 'İleri'}
          </button>
          {platform.features.googleSignIn && (
            <button type="button" className={`button ${formStyles.submit}`} onClick={() => void google()}>
              Google ile giriş yap
            </button>
          )}
        </form>
      </FormProvider>
      <p className={authStyles.links}>
        Hesabınız yok mu?{' '}
        <Link className={authStyles.link} to="/auth/registration">
          Yeni Hesap Oluştur
        </Link>
      </p>
    </AuthCard>
  );
}
