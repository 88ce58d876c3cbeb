import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { HtmlContent } from '@/components/app/html-content';
import { RichTextEditor } from '@/components/app/rich-text';
import { Button } from '@/components/ui/button';
import { Card, CardContent, CardHeader, CardTitle } from '@/components/ui/card';
import { Skeleton } from '@/components/ui/skeleton';
import { useCan } from '@/auth/hooks';
import { reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { StampDialog } from '../components/stamp-dialog';
import { useAgreement, useSaveAgreement, useStamp } from '../hooks';
import { ROLE } from '@/lib/permissions';

/** "Sözleşme": the text of the institution's enrolment agreement, and its stamp. */
export default function AgreementPage() {
  const agreement = useAgreement();
  useStamp();
  const save = useSaveAgreement();
  const mayStamp = useCan(ROLE.APPLICATIONS_AGREEMENT_CREATE);
  const mayEdit = useCan(ROLE.APPLICATIONS_AGREEMENT_EDIT);
  const [edited, setEdited] = useState<string | null>(null);
  const [stampOpen, setStampOpen] = useState(false);
  const text = edited ?? agreement.data ?? '';

  const submit = async () => {
    await save.mutateAsync(text);
    notify.success('Sözleşmeniz başarıyla güncellenmiştir.');
  };

  return (
    <>
      <PageHeader />
      <Card>
        <CardHeader>
          <CardTitle>Sözleşme Metni</CardTitle>
          <p className="m-0 text-sm text-muted-foreground">
            Burada belirtilen sözleşme içeriği, öğrenci ve veli arasında yapılan kurumunuzun anlaşma içeriği olmalıdır.
            {mayStamp && (
              <>
                {' Not: Kaşenizin sözleşmenizde otomatik tanımlanmasını istiyorsanız '}
                <button type="button" className="cursor-pointer text-primary underline" onClick={() => setStampOpen(true)}>
                  kaşe yükleyin.
                </button>
              </>
            )}
          </p>
        </CardHeader>
        <CardContent className="flex flex-col gap-4">
          {agreement.isLoading ? (
            <div className="flex flex-col gap-4" role="status" aria-label="Yükleniyor...">
              <Skeleton className="h-9 w-full" />
              <Skeleton className="h-48 w-full" />
            </div>
          ) : mayEdit ? (
            <>
              <RichTextEditor aria-label="Sözleşme" value={text} onChange={setEdited} />
              <Button className="self-end" busy={save.isPending} onClick={() => void submit().catch(reportOperationError)}>
                Kaydet
              </Button>
            </>
          ) : (
            <HtmlContent html={text} unescape={false} />
          )}
        </CardContent>
      </Card>
      <StampDialog open={stampOpen} onOpenChange={setStampOpen} />
    </>
  );
}
