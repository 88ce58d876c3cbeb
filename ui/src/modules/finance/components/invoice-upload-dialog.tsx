import { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';
import { CommitField } from '@/components/app/form-fields';
import { FilePicker } from '@/components/app/upload';
import { usePaymentChanges } from '../hooks';
import type { Payment } from '../payment-forms';

const schema = z.object({ file: z.instanceof(File, { error: 'Lütfen fatura yükleyin.' }) });
type InvoiceFields = { file: File | null };

/** "Fatura Yükle": one image or PDF invoice kept with the payment. */
export function InvoiceUploadDialog({ payment, onClose }: { payment: Payment | null; onClose: () => void }) {
  const { uploadInvoice } = usePaymentChanges();
  return (
    <FormDialog<InvoiceFields>
      open={payment !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Fatura Yükle"
      submitLabel="Yükle"
      schema={schema as never}
      defaultValues={{ file: null }}
      successMessage="Fatura başarıyla yüklendi"
      onSubmit={async ({ file }) => void (await uploadInvoice.mutateAsync({ row: payment!, file: file! }))}
    >
      <CommitField
        name="file"
        label="Fatura Bilgisini Yükle"
        render={({ id, invalid, commit }) => (
          <FilePicker id={id} accept="image/png, image/jpeg, image/jpg, application/pdf" aria-invalid={invalid} onFiles={(files) => commit(files[0] ?? null)} />
        )}
      />
    </FormDialog>
  );
}
