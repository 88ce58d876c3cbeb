import { useMutation } from '@tanstack/react-query';
import { useFormContext } from 'react-hook-form';
import { useInstitution } from '@/auth/institution';
import { Button } from '@/components/ui/button';
import { cn } from '@/components/ui/cn';
import { runtimeConfig } from '@/config/env';
import { errorMessageOf, isApiError } from '@/lib/api';
import { platform } from '@/platform/platform';
import { examsApi } from '../api';
import { isWebAddress, PREVIEW_TEXT, previewVerdict } from '../preview';
import type { ReadingValues } from '../reading';

const CHECK_FAILED = 'Kontrol yapılamadı.';

function FirstSheetCheck() {
  const { companyId } = useInstitution();
  const { watch } = useFormContext<ReadingValues>();
  const formId = watch('form_id');
  const first = watch('opticalForms')[0];
  const preview = useMutation({
    mutationFn: () => examsApi.preview(companyId, formId, first!.path),
    // Shown here, beside the button, rather than as a toast.
    meta: { silent: true },
  });
  const result = preview.data;
  const ready = formId !== '' && first !== undefined;
  const failure = preview.error ? (isApiError(preview.error) && preview.error.data ? errorMessageOf(preview.error) : CHECK_FAILED) : null;
  const verdict = result ? previewVerdict(result) : null;
  return (
    <div className="flex flex-col gap-3 rounded-md border p-4">
      <div>
        <p className="m-0 font-medium">Başlamadan önce ilk sayfayı kontrol edin</p>
        <p className="m-0 text-sm text-muted-foreground">Tek bir optik okunur ve sonucu gösterilir. Böylece hatalı bir şablonla tüm optiklerin boşa okunmasını önlersiniz.</p>
      </div>
      <div>
        <Button type="button" variant="outline" disabled={preview.isPending} onClick={() => ready && preview.mutate()}>
          {preview.isPending ? 'Okunuyor...' : 'İlk Sayfayı Oku'}
        </Button>
      </div>
      {!ready && <p className="m-0 text-sm text-muted-foreground">Kontrol için form ve en az bir optik gerekli.</p>}
      {failure && <p role="alert" className="m-0 text-sm text-destructive">{failure}</p>}
      {result && verdict && (
        <div className="grid gap-4 md:grid-cols-[240px_1fr]" aria-label="İlk sayfa sonucu">
          <button
            type="button"
            className="cursor-pointer"
            title="Tarayıcıda aç"
            onClick={() => isWebAddress(result.overlay) && platform.openExternal(result.overlay)}
          >
            <img src={result.overlay} alt="Okunan ilk sayfa" className="w-full rounded border" />
          </button>
          <div className="flex flex-col gap-2 text-sm">
            <dl className="m-0 grid grid-cols-[auto_1fr] gap-x-4 gap-y-1">
              <dt>İşaretli cevap</dt>
              <dd className="m-0 tabular-nums">{result.answeredCount}</dd>
              <dt>Okunan TC</dt>
              <dd className="m-0 tabular-nums">{result.tc || '—'}</dd>
              <dt>Eşleşen öğrenci</dt>
              <dd className="m-0">{result.student ?? 'bulunamadı'}</dd>
              <dt>Çoklu işaret</dt>
              <dd className={cn('m-0 tabular-nums', result.multiMarked > 2 && 'font-medium text-destructive')}>{result.multiMarked}</dd>
            </dl>
            <p role="status" className={cn('m-0 font-medium', verdict === 'clean' ? 'text-success' : 'text-warning')}>{PREVIEW_TEXT[verdict]}</p>
          </div>
        </div>
      )}
    </div>
  );
}

function Notice() {
  const { support } = runtimeConfig();
  return (
    <div className="flex flex-col gap-2 rounded-md bg-muted/50 p-4 text-sm">
      <p className="m-0 font-medium">Süreç hakkında bilgilendirme:</p>
      <p className="m-0"><strong>Sınav Okuma İşleminin Başlatılması:</strong> Lütfen sınav okuma işlemini başlatmak için gerekli adımları izleyin.</p>
      <p className="m-0"><strong>İşlem Süresi:</strong> Sınav okuma işlemi, sınavın uzunluğuna ve sistem performansına bağlı olarak 1-2 dakika sürecektir.</p>
      <p className="m-0"><strong>Bilgilendirme:</strong> İşlem tamamlandığında sizi otomatik olarak bilgilendireceğiz.</p>
      <div>
        <p className="m-0"><strong>Dikkat Edilmesi Gerekenler:</strong></p>
        <p className="m-0">- İşlem sırasında tarayıcıyı veya uygulamayı kapatmayınız.</p>
        <p className="m-0">- Eğer bir hata ile karşılaşırsanız, lütfen destek ekibimize başvurunuz.</p>
      </div>
      <p className="m-0">
        <strong>Destek:</strong> Herhangi bir sorunuz olursa veya yardıma ihtiyacınız olursa destek ekibimize{' '}
        <button type="button" className="cursor-pointer text-primary underline" onClick={() => platform.openExternal(`https://wa.me/${support.whatsapp}`)}>
          WhatsApp’tan ({support.whatsappDisplay})
        </button>{' '}
        ya da{' '}
        <button type="button" className="cursor-pointer text-primary underline" onClick={() => platform.openExternal(`mailto:${support.email}`)}>
          e-posta
        </button>{' '}
        ile ulaşabilirsiniz.
      </p>
    </div>
  );
}

/** "Tamamla": the first-sheet check for scans, and what happens next. */
export function FinishStep() {
  const type = useFormContext<ReadingValues>().watch('exam_type');
  return (
    <div className="flex flex-col gap-4">
      <header>
        <h2 className="m-0 text-lg font-semibold">İşlemimiz Tamamlanmak Üzere!</h2>
        <p className="m-0 text-sm">Sınav okuma işlemini başlatmanız gerekmektedir.</p>
        <p className="m-0 text-sm text-muted-foreground">Sınav okuma işlemi tamamlandığında sizleri bilgilendireceğiz. Bu işlem yaklaşık 1-2 dakika arasında gerçekleşmektedir.</p>
      </header>
      {type === 'optical' && <FirstSheetCheck />}
      <Notice />
    </div>
  );
}
