import { useState } from 'react';
import { useConfirm } from '@/components/app/dialogs';
import { cn } from '@/components/ui/cn';
import { Dialog, DialogBody, DialogContent, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import { useInstitution } from '@/auth/institution';
import type { Id } from '@/lib/api';
import { notify } from '@/lib/toast';
import { devicesApi } from '../api';
import { reportReaderFailure } from '../hooks';
import { sendReaderCommand, type ReaderCommand, type ReaderReply } from '../reader';

type UpdateState = { phase: 'running' } | { phase: 'done'; reply: ReaderReply };

/** The bar: half and pulsing while running, full when done, red when the reader says ERROR. */
export function UpdateDialog({ state, onClose }: { state: UpdateState | null; onClose: () => void }) {
  const failed = state?.phase === 'done' && state.reply.status === 'ERROR';
  const message = state?.phase === 'done' && typeof state.reply.message === 'string' ? state.reply.message : undefined;
  return (
    <Dialog open={state !== null} onOpenChange={(open) => !open && state?.phase === 'done' && onClose()}>
      <DialogContent hideClose={state?.phase === 'running'} aria-describedby={undefined}>
        <DialogHeader>
          <DialogTitle>Yazılım Güncelle</DialogTitle>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-3 text-sm">
          <div className="h-2 w-full overflow-hidden rounded-full bg-muted">
            <div
              role="progressbar"
              aria-label="Güncelleme"
              aria-valuenow={state?.phase === 'done' ? 100 : 50}
              data-state={failed ? 'error' : state?.phase}
              className={cn('h-full rounded-full', state?.phase === 'running' ? 'w-1/2 animate-pulse bg-primary' : 'w-full', failed ? 'bg-destructive' : 'bg-primary')}
            />
          </div>
          <p className="m-0">{message ?? 'Güncelleniyor...'}</p>
        </DialogBody>
      </DialogContent>
    </Dialog>
  );
}

/** The reader's three maintenance commands, each after asking the service for the reader's network name. */
export function useMaintenance(productId: Id) {
  const { companyId } = useInstitution();
  const confirm = useConfirm();
  const [update, setUpdate] = useState<UpdateState | null>(null);

  const run = async (command: ReaderCommand) => {
    const answer = await devicesApi.identify(companyId, { product_id: productId });
    return sendReaderCommand(answer?.mdns_name, command);
  };

  const startUpdate = async () => {
    const ok = await confirm({
      title: 'Cihaz Yazılımını Güncelle',
      message: 'Burada yapacağınız işlem geri alınamayacaktır. Yapılan güncelleme cihazın daha optimize çalışmasına olanak tanır.',
      confirmLabel: 'Güncelle',
      tone: 'primary',
    });
    if (!ok) return;
    setUpdate({ phase: 'running' });
    try {
      setUpdate({ phase: 'done', reply: await run('update') });
    } catch (error) {
      setUpdate(null);
      reportReaderFailure(error);
    }
  };

  const simple = (command: 'restart' | 'reset-internet') => {
    const texts =
      command === 'restart'
        ? { title: 'Cihazı Yeniden Başlat', heading: 'Cihaz Yeniden Başlatılacak', text: 'Burada yapacağınız işlem ile cihazınız yeniden başlatılacaktır.', button: 'Yeniden Başlat', done: 'Cihazınız yeniden başlatıldı.' }
        : {
            title: 'İnternet Ayarlarını Sıfırla',
            heading: 'İnternet Ayarlarınız Sıfırlanacak',
            text: 'Burada yapacağınız işlem ile cihazınızın internet ayarları sıfırlanacaktır. Cihazınızı tekrar kullanılabilir hale gelmesi için kurulum yapmanız gerekmektedir.',
            button: 'Sıfırla',
            done: 'Cihazınızın internet ayarları sıfırlandı.',
          };
    void confirm({
      title: texts.title,
      message: (
        <>
          <strong>{texts.heading}</strong>
          <br />
          {texts.text}
        </>
      ),
      confirmLabel: texts.button,
      onConfirm: async () => {
        try {
          await run(command);
          notify.success(texts.done);
        } catch (error) {
          // Reported once here; the question closes.
          reportReaderFailure(error);
        }
      },
    });
  };

  return {
    update,
    closeUpdate: () => setUpdate(null),
    startUpdate: () => void startUpdate(),
    restart: () => simple('restart'),
    reset: () => simple('reset-internet'),
  };
}
