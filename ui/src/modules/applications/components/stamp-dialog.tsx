import { z } from 'zod';
import { FormDialog, useConfirm } from '@/components/app/dialogs';
import { FormField } from '@/components/app/form-fields';
import { Button } from '@/components/ui/button';
import { FilePicker } from '@/components/app/upload';
import { useStamp } from '../hooks';

const stampSchema = z.object({ stamp: z.instanceof(Blob, { error: 'Lütfen yüklenecek kaşeyi belirtin.' }) });
type StampFields = { stamp: Blob | null };

export interface StampDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

/** "Kaşe Yükle": the stamp printed on agreements; the current one can be deleted. */
export function StampDialog({ open, onOpenChange }: StampDialogProps) {
  const { stamp, upload, remove } = useStamp();
  const confirm = useConfirm();
  const removeStamp = async () => {
    const removed = await confirm({
      title: 'Kaşeyi Sil',
      message: '**Varsayılan kaşeniz** silinecek ve belgelerinizde artık görünmeyecek. Emin misiniz?',
      successMessage: 'Kaşeniz başarıyla silindi.',
      onConfirm: () => remove.mutateAsync(),
    });
    if (removed) onOpenChange(false);
  };
  return (
    <FormDialog<StampFields>
      open={open}
      onOpenChange={onOpenChange}
      title="Kaşe Yükle"
      submitLabel="Yükle"
      schema={stampSchema as never}
      defaultValues={{ stamp: null }}
      successMessage="Kaşeniz başarıyla yüklendi."
      onSubmit={async ({ stamp: file }) => void (await upload.mutateAsync(file as Blob))}
    >
      {stamp && (
        <div className="flex flex-col items-start gap-2">
          <p className="m-0 text-sm font-medium">Varsayılan Kaşe (Belgede Görüntülenecek):</p>
          <img src={stamp} alt="Kaşe" className="max-h-32 rounded border" />
          <Button variant="destructive-ghost" size="sm" busy={remove.isPending} onClick={() => void removeStamp()}>
            Kaşeyi Sil
          </Button>
        </div>
      )}
      <FormField
        name="stamp"
        label="Kaşe"
        render={({ id, onChange, onBlur, invalid }) => (
          <FilePicker
            id={id}
            accept="image/png,image/jpeg,image/gif,image/webp"
            aria-invalid={invalid}
            onFiles={(files) => (onChange(files[0] ?? null), onBlur())}
          />
        )}
      />
    </FormDialog>
  );
}
