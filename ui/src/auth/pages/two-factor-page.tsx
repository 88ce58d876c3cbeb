import { zodResolver } from '@hookform/resolvers/zod';
import { FormProvider, useForm } from 'react-hook-form';
import { Navigate, useLocation } from 'react-router-dom';
import { z } from 'zod';
import { errorMessageOf } from '@/lib/api';
import { authApi } from '../api';
import { startSessionFrom } from '../complete-sign-in';
import { CodeField } from '@/components/app/form-fields';
import { formStyles, SubmitOrCancel } from '../forms/form-parts';
import { exactLengthRule, ruled } from '../forms/rules';
import { notify } from '@/lib/toast';
import { isEntityId, type EntityId } from '../session-record';
import { AuthCard } from './auth-layout';

const schema = z.object({
  code: ruled(exactLengthRule(6, 'Lütfen geçerli bir doğrulama kodu girin', 'Doğrulama kodunu belirtin.')),
});

/** `{id, email}` handed over by the sign-in page; anything else means the page was opened directly. */
function challengeOf(state: unknown): { id: EntityId; email: string } | null {
  if (typeof state !== 'object' || state === null) return null;
  const { id, email } = state as { id?: unknown; email?: unknown };
  return isEntityId(id) && typeof email === 'string' && email !== '' ? { id, email } : null;
}

export default function TwoFactorPage() {
  const challenge = challengeOf(useLocation().state);
  const form = useForm<z.infer<typeof schema>>({ resolver: zodResolver(schema), mode: 'onTouched', defaultValues: { code: '' } });
  const { isSubmitting } = form.formState;
  if (!challenge) return <Navigate to="/auth/login" replace />;

  const submit = form.handleSubmit(async ({ code }) => {
    try {
      startSessionFrom(await authApi.twoFactor({ id: challenge.id, code }));
    } catch (error) {
      notify.error(errorMessageOf(error));
    }
  });

  return (
    <AuthCard
      title="İki Faktörlü Doğrulama"
      description="Lütfen email adresinize gönderilen doğrulama kodunu girin. Eğer doğrulama kodu size ulaşmadıysa kurum ile iletişime geçebilirsiniz."
    >
      <FormProvider {...form}>
        <form className={formStyles.form} onSubmit={submit} noValidate>
          <CodeField name="code" label="Doğrulama Kodu" autoFocus />
          <SubmitOrCancel label="Devam Et" busy={isSubmitting} />
        </form>
      </FormProvider>
    </AuthCard>
  );
}
