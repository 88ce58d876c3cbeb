import { useEffect, useState } from 'react';
import { DEFAULT_ERROR_MESSAGE, errorMessageOf } from '@/lib/api';
import { authApi } from '../api';
import { FormError, FormInfo } from '../forms/form-parts';

const DEFAULT_RESEND_AFTER = 60;

const resendAfterOf = (answer: { resend_after?: unknown } | null): number => {
  const seconds = answer?.resend_after;
  return typeof seconds === 'number' && Number.isInteger(seconds) && seconds > 0 ? seconds : DEFAULT_RESEND_AFTER;
};

type Outcome = { kind: 'none' } | { kind: 'sent' } | { kind: 'failed'; message: string };

/** Sends the SMS code to the entered phone; a new code can be asked for once the countdown has run out. */
export function PhoneCodeSender({ phone }: { phone: string }) {
  const [outcome, setOutcome] = useState<Outcome>({ kind: 'none' });
  const [sending, setSending] = useState(false);
  const [secondsLeft, setSecondsLeft] = useState(0);

  useEffect(() => {
    if (secondsLeft <= 0) return;
    const timer = setTimeout(() => setSecondsLeft((left) => left - 1), 1000);
    return () => clearTimeout(timer);
  }, [secondsLeft]);

  const send = async () => {
    setSending(true);
    try {
      const answer = await authApi.sendPhoneCode({ contact_phone: phone });
      setSecondsLeft(resendAfterOf(answer));
      setOutcome({ kind: 'sent' });
    } catch (error) {
      const message = errorMessageOf(error);
      setOutcome({ kind: 'failed', message: message === DEFAULT_ERROR_MESSAGE ? 'Doğrulama kodu gönderilemedi. Lütfen yeniden deneyin.' : message });
    } finally {
      setSending(false);
    }
  };

  const label =
    outcome.kind === 'none' ? 'Doğrulama kodu gönder' : secondsLeft > 0 ? `Kodu yeniden gönder (${secondsLeft} sn)` : 'Kodu yeniden gönder';
  return (
    <>
      <button type="button" className="button" onClick={() => void send()} disabled={sending || secondsLeft > 0}>
        {label}
      </button>
      {outcome.kind === 'sent' && (
        <FormInfo>
          <p>Kod gönderildi. SMS ile gelen 6 haneli kodu aşağıya yazın; kod 10 dakika geçerlidir.</p>
        </FormInfo>
      )}
      {outcome.kind === 'failed' && (
        <FormError title={outcome.message}>
          <p>Numaranızı kontrol edip biraz sonra yeniden deneyin.</p>
        </FormError>
      )}
    </>
  );
}
