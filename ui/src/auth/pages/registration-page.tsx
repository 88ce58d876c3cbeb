import { zodResolver } from '@hookform/resolvers/zod';
import { useRef, useState } from 'react';
import { FormProvider, useForm, type UseFormReturn } from 'react-hook-form';
import { Link, useNavigate } from 'react-router-dom';
import { errorMessageOf, isApiError } from '@/lib/api';
import { authApi } from '../api';
import { completeSignIn } from '../complete-sign-in';
import { PasswordField, SwitchField, TextField } from '@/components/app/form-fields';
import { FormError, formStyles } from '../forms/form-parts';
import { formatPhone, phoneDigits, taxNumberDigits } from '../forms/rules';
import { notify } from '@/lib/toast';
import { PhoneCodeSender } from '../registration/phone-code-sender';
import { refusalTarget, type RefusalTarget } from '../registration/refusal';
import {
  EMPTY_REGISTRATION,
  registrationSchema,
  STEPS,
  toRegistrationBody,
  type RegistrationValues,
  type Step,
} from '../registration/schema';
import { SITE_HOSTING } from '../registration/site-hosting';
import { parseSignInResult } from '../session-record';
import { AuthCard, authStyles } from './auth-layout';

type Form = UseFormReturn<RegistrationValues>;
type Refusal = { message: string; target: RefusalTarget | null };

const stepOf = (step: Step) => STEPS[step - 1]!;
const WELCOME_MS = 8000;

function AccountStep() {
  return (
    <>
      <div className={authStyles.grid}>
        <TextField name="contact_name" label="Adınız" autoComplete="given-name" />
        <TextField name="contact_surname" label="Soyadınız" autoComplete="family-name" />
      </div>
      <TextField
        name="contact_phone"
        label="Telefon Numarası"
        type="tel"
        inputMode="numeric"
        placeholder="(5##) ###-####"
        autoComplete="tel-national"
        keep={phoneDigits}
        show={formatPhone}
      />
      <TextField name="email" label="Email" type="email" placeholder="Email" />
    </>
  );
}

function CompanyStep({ form }: { form: Form }) {
  const webSite = form.watch('web_site').trim();
  return (
    <>
      <TextField name="company_name" label="Kurum Adı" autoComplete="organization" />
      <TextField name="tax_number" label="Vergi No." inputMode="numeric" keep={taxNumberDigits} />
      <TextField
        name="web_site"
        label="Web Sitesi (isteğe bağlı)"
        placeholder="www.kurumunuz.k12.tr"
        hint="Alan adınız yoksa boş bırakın; sonra Hesap Ayarları'ndan ekleyebilirsiniz."
      />
      {webSite !== '' && (
        <p className={formStyles.help} role="note">
          Alan adınız, Hesap Ayarları'nda doğrulandıktan sonra etkinleşir. Alan adınızın DNS kayıtlarına <code>@</code> için{' '}
          <code>{SITE_HOSTING.address}</code> adresini gösteren bir A kaydı ve <code>www</code> için{' '}
          <code>{SITE_HOSTING.host}</code> adresini gösteren bir CNAME kaydı eklenmelidir.
        </p>
      )}
      <div className={formStyles.trap} aria-hidden="true">
        <label htmlFor="registration-company-fax">Faks</label>
        <input id="registration-company-fax" tabIndex={-1} autoComplete="off" {...form.register('company_fax')} />
      </div>
    </>
  );
}

function PasswordStep({ form }: { form: Form }) {
  const invited = form.watch('is_invite');
  return (
    <>
      <PasswordField name="password" label="Şifre" autoComplete="new-password" />
      <SwitchField name="is_invite" label="Davet kodunuz var mı?" />
      {invited && <TextField name="invitation_code" label="Davet Kodunuz" />}
    </>
  );
}

function RefusalAlert({ refusal }: { refusal: Refusal }) {
  const { target } = refusal;
  let text;
  if (target?.existingAccount) {
    text = (
      <p>
        Bu e-posta adresiyle daha önce kayıt oluşturulmuş olabilir. <Link to="/auth/login">Giriş yapın</Link>,{' '}
        <Link to="/auth/forgot-password">şifrenizi sıfırlayın</Link> ya da 1. adıma (Hesap Bilgileri) dönüp farklı bir e-posta
        adresi yazın.
      </p>
    );
  } else if (target && target.step < 4) {
    text = <p>{`Bu bilgi ${target.step}. adımdadır (${stepOf(target.step).title}); "Geri" ile dönüp düzeltebilirsiniz.`}</p>;
  } else {
    text = <p>Bilgilerinizi kontrol edip yeniden deneyin.</p>;
  }
  return <FormError title={refusal.message}>{text}</FormError>;
}

function VerifyStep({ form, refusal }: { form: Form; refusal: Refusal | null }) {
  const phone = form.watch('contact_phone');
  return (
    <>
      <p>
        {`Kaydınızı tamamlamak için ${formatPhone(phone)} numaralı cep telefonunuza bir doğrulama kodu göndereceğiz. Numara yanlışsa 1. adıma dönüp düzeltebilirsiniz.`}
      </p>
      <PhoneCodeSender phone={phone} />
      <TextField name="phone_code" label="Doğrulama Kodu" inputMode="numeric" autoComplete="one-time-code" maxLength={6} />
      {refusal && <RefusalAlert refusal={refusal} />}
    </>
  );
}

/** The four-step registration of a new institution. */
export default function RegistrationPage() {
  const navigate = useNavigate();
  const form = useForm<RegistrationValues>({ resolver: zodResolver(registrationSchema), mode: 'onTouched', defaultValues: EMPTY_REGISTRATION });
  const [step, setStep] = useState<Step>(1);
  const [refusal, setRefusal] = useState<Refusal | null>(null);
  const [sending, setSending] = useState(false);
  // Refs, not state: a second click arrives before the next render.
  const inFlight = useRef(false);
  const locked = useRef(false);

  const next = async () => {
    if (await form.trigger([...stepOf(step).fields])) setStep((step + 1) as Step);
  };

  const register = async () => {
    if (inFlight.current || locked.current) return;
    inFlight.current = true;
    setSending(true);
    try {
      if (!(await form.trigger())) {
        const failed = STEPS.find(({ fields }) => fields.some((field) => form.getFieldState(field).invalid));
        if (failed) setStep(failed.step);
        return;
      }
      setRefusal(null);
      const answer = await authApi.register(toRegistrationBody(form.getValues()));
      locked.current = true;
      const result = parseSignInResult(answer);
      if (result) {
        completeSignIn(result);
        notify.success('Kaydınız tamamlandı, Tarvona ailesine hoş geldiniz!', { duration: WELCOME_MS });
      } else {
        notify.warning(
          'Kaydınız oluşturuldu ancak oturum otomatik açılamadı. Lütfen e-posta adresiniz ve şifrenizle giriş yapın.',
          { duration: WELCOME_MS },
        );
        void navigate('/auth/login', { replace: true });
      }
    } catch (error) {
      if (isApiError(error) && error.status === 403) {
        const target = refusalTarget(error.message);
        if (target) form.setError(target.field, { type: 'server', message: error.message });
        setRefusal({ message: error.message, target });
      } else {
        notify.error(errorMessageOf(error));
      }
    } finally {
      inFlight.current = false;
      setSending(false);
    }
  };

  const current = stepOf(step);
  return (
    <AuthCard title="Kayıt Ol" description="Kurumunuzu birkaç adımda Tarvona'ya kaydedin." wide>
      <ol className={authStyles.steps}>
        {STEPS.map((item) => (
          <li key={item.step} aria-current={item.step === step ? 'step' : undefined} data-done={item.step < step || undefined}>
            <strong>{item.title}</strong>
            {item.description}
          </li>
        ))}
      </ol>
      <FormProvider {...form}>
        <form
          className={formStyles.form}
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void (step === 4 ? register() : next());
          }}
        >
          <h2 className={authStyles.heading}>{current.title}</h2>
          {step === 1 && <AccountStep />}
          {step === 2 && <CompanyStep form={form} />}
          {step === 3 && <PasswordStep form={form} />}
          {step === 4 && <VerifyStep form={form} refusal={refusal} />}
          <div className={authStyles.buttons}>
            {step > 1 && (
              <button type="button" className="button" onClick={() => setStep((step - 1) as Step)}>
                Geri
              </button>
            )}
            {step < 4 ? (
              <button type="submit" className="button button--primary">
                İlerle
              </button>
            ) : (
              <button type="submit" className="button button--primary" disabled={sending} aria-busy={sending}>
                {sending ? 'Lütfen bekleyin...' : 'Kaydol'}
              </button>
            )}
          </div>
        </form>
      </FormProvider>
      <p className={authStyles.links}>
        Hesabınız var mı?{' '}
        <Link className={authStyles.link} to="/auth/login">
          Giriş yapın
        </Link>
      </p>
    </AuthCard>
  );
}
