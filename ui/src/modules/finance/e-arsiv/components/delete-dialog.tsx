import { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';
import { TextAreaField } from '@/components/app/form-fields';
import type { GibCredentials } from '../credentials';
import { useGibChanges } from '../hooks';
import { deletingText, isSigned } from '../rules';
import type { GibInvoice } from '../types';

const schema = z.object({ reason: z.string().trim().min(1, 'Lütfen fatura silme nedenini belirtin.') });

export interface Deleting {
  row: GibInvoice;
  credentials: GibCredentials;
}

/** "Taslak Fatura Sil" for a draft, "Fatura Sil" (a cancellation) for a signed invoice. */
export function DeleteDialog({ deleting, onClose }: { deleting: Deleting | null; onClose: () => void }) {
  const { remove } = useGibChanges();
  const signed = deleting ? isSigned(deleting.row) : false;
  return (
    <FormDialog
      open={deleting !== null}
      onOpenChange={(open) => !open && onClose()}
      title={signed ? 'Fatura Sil' : 'Taslak Fatura Sil'}
      description={deleting ? deletingText(deleting.row) : undefined}
      schema={schema}
      defaultValues={{ reason: '' }}
      tone="destructive"
      submitLabel="Sil"
      cancelLabel="Vazgeç"
      successMessage={signed ? 'Fatura başarıyla silindi.' : 'Taslak fatura başarıyla silindi.'}
      onSubmit={async ({ reason }) => {
        if (deleting) await remove.mutateAsync({ credentials: deleting.credentials, row: deleting.row, reason: reason.trim() });
      }}
    >
      <TextAreaField name="reason" label="Fatura Silme Nedeni" />
    </FormDialog>
  );
}
