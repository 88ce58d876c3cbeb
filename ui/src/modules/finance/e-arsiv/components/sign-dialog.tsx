import { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';
import { TextField } from '@/components/app/form-fields';
import { credentialFields, type GibCredentials } from '../credentials';
import { useGibChanges } from '../hooks';
import { signingText } from '../rules';
import type { GibInvoice } from '../types';

const schema = z.object({ sms_code: z.string().trim().min(1, 'Lütfen sms kodunu belirtin.') });

export interface Signing {
  rows: GibInvoice[];
  operationId: string;
  credentials: GibCredentials;
  bulk: boolean;
}

/** "Taslak Fatura İmzala": the SMS code for one draft or the selected ones. */
export function SignDialog({ signing, onClose }: { signing: Signing | null; onClose: () => void }) {
  const { sign } = useGibChanges();
  return (
    <FormDialog
      open={signing !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Taslak Fatura İmzala"
      description={signing ? signingText(signing.rows) : undefined}
      schema={schema}
      defaultValues={{ sms_code: '' }}
      submitLabel="İmzala"
      cancelLabel="Vazgeç"
      successMessage="Fatura başarıyla imzalandı."
      onSubmit={async ({ sms_code }) => {
        if (!signing) return;
        const { credentials, operationId, rows, bulk } = signing;
        const invoicesToBeSigned = bulk ? rows : rows.map((row) => ({ ...row, ...credentialFields(credentials), operationId }));
        await sign.mutateAsync({ ...credentialFields(credentials), sms_code: sms_code.trim(), operationId, invoicesToBeSigned });
      }}
    >
      <TextField name="sms_code" label="SMS Kodu" inputMode="numeric" autoComplete="off" autoFocus />
    </FormDialog>
  );
}
