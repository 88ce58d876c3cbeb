import { Button } from '@/components/ui/button';
import { Dialog, DialogBody, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from '@/components/ui/dialog';
import type { Builder } from './use-builder';

/** Shown while saving is closed because a colleague saved: the message and the way out. */
export function ConflictBanner({ builder }: { builder: Builder }) {
  const { screen, reload } = builder;
  if (screen.conflict === null) return null;
  return (
    <div role="alert" className="flex flex-col gap-2 rounded-md border border-destructive/40 bg-destructive/5 p-4 text-sm">
      <strong>Kayıt kapalı: program başka biri tarafından kaydedildi</strong>
      <p>{screen.conflict}</p>
      <p>
        Üzerine yazmamak için kaydetme kapatıldı. Devam etmek için son hâli yükleyin; yüklediğinizde bu ekrandaki kaydedilmemiş değişiklikleriniz
        silinir (önce not almak ya da yazdırmak isterseniz düzenleme açık).
      </p>
      <div>
        <Button variant="destructive" disabled={screen.reloading} onClick={() => void reload()}>
          Son Hâli Yükle
        </Button>
      </div>
    </div>
  );
}

export function ConflictDialog({ builder }: { builder: Builder }) {
  const { screen, patch, reload } = builder;
  const close = () => patch({ conflictOpen: false });
  return (
    <Dialog open={screen.conflictOpen} onOpenChange={(open) => !open && close()}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>Program başka biri tarafından kaydedildi</DialogTitle>
          <DialogDescription>{screen.conflict}</DialogDescription>
        </DialogHeader>
        <DialogBody className="flex flex-col gap-2 text-sm">
          <p>
            <strong>Son hâli yükle:</strong> sunucudaki güncel program açılır; bu ekranda kaydetmediğiniz değişiklikler silinir.
          </p>
          <p>
            <strong>Kapat:</strong> bu ekranda kalırsınız; düzenleme açık kalır ama son hâli yükleyene kadar kaydedemezsiniz.
          </p>
        </DialogBody>
        <DialogFooter>
          <Button variant="outline" onClick={close}>
            Kapat
          </Button>
          <Button
            onClick={() => {
              close();
              void reload();
            }}
          >
            Son Hâli Yükle
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
