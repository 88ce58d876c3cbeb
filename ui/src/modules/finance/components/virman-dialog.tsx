import { useMemo } from 'react';
import { useWatch } from 'react-hook-form';
import { z } from 'zod';
import { FormDialog } from '@/components/app/dialogs';
import { SelectField, TextAreaField } from '@/components/app/form-fields';
import { LookupField } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import { formatMoney } from '@/lib/format';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { notify } from '@/lib/toast';
import { usePaymentChanges } from '../hooks';
import type { Payment } from '../payment-forms';
import { virmanSource, type VirmanValues } from '../payment-rules';

const schema = z
  .object({ target: z.enum(['banka', 'kasa']).or(z.literal('')), target_id: z.string(), description: z.string() })
  .superRefine((values, ctx) => {
    if (values.target === '') ctx.addIssue({ code: 'custom', path: ['target'], message: 'Hedef seçin.' });
    else if (values.target_id === '') ctx.addIssue({ code: 'custom', path: ['target_id'], message: 'Hedef seçin.' });
  });

const EMPTY: VirmanValues = { target: '', target_id: '', description: '' };
const TARGETS = [
  { value: '', label: '-' },
  { value: 'banka', label: 'Banka' },
  { value: 'kasa', label: 'Kasa' },
];

function TargetAccount() {
  const target = useWatch<VirmanValues, 'target'>({ name: 'target' });
  if (target === 'banka') return <LookupField key="bank" name="target_id" label="Hedef Banka Seçimi" select="bank" placeholder="Banka Seçin" />;
  if (target === 'kasa') return <LookupField key="cash" name="target_id" label="Hedef Kasa Seçimi" select="cash" placeholder="Kasa Seçin" />;
  return null;
}

export const LOCK_FAILED = 'Virman oluşturuldu ancak ödeme kilitlenemedi.';

/** "Virman Oluştur": moves the payment's money, then locks the payment; a failed lock is never a success. */
export function VirmanDialog({ payment, onClose, onLockFailed }: { payment: Payment | null; onClose: () => void; onLockFailed: (row: Payment) => void }) {
  const { companyId } = useInstitution();
  const { virman, lockAfterVirman } = usePaymentChanges();
  const source = payment ? virmanSource(payment) : null;
  const banks = useLookup(LOOKUPS.banks, companyId, { enabled: payment !== null });
  const cashes = useLookup(LOOKUPS.cashes, companyId, { enabled: payment !== null });
  const sourceName = useMemo(() => {
    const rows = (source?.kind === 'kasa' ? cashes.data : banks.data) as Record<string, unknown>[] | undefined;
    const found = rows?.find((r) => r.unique_id === source?.id);
    return String(found?.name ?? found?.account_name ?? source?.id ?? '');
  }, [source?.kind, source?.id, banks.data, cashes.data]);

  return (
    <FormDialog<VirmanValues, boolean>
      open={payment !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Virman Oluştur"
      submitLabel="Oluştur"
      schema={schema}
      defaultValues={EMPTY}
      successMessage={(locked) => (locked ? 'Virman başarıyla oluşturuldu.' : undefined)}
      onSubmit={async (values) => {
        const row = payment!;
        await virman.mutateAsync({ row, values });
        try {
          await lockAfterVirman.mutateAsync(row);
          return true;
        } catch {
          onLockFailed(row);
          notify.error(LOCK_FAILED);
          return false;
        }
      }}
    >
      <dl className="grid grid-cols-2 gap-2 text-sm">
        <dt className="text-muted-foreground">Kaynak</dt>
        <dd>{source?.kind === 'kasa' ? 'Kasa' : 'Banka'}</dd>
        <dt className="text-muted-foreground">{source?.kind === 'kasa' ? 'Kaynak Kasa' : 'Kaynak Banka'}</dt>
        <dd>{sourceName}</dd>
        <dt className="text-muted-foreground">Tutar</dt>
        <dd>{formatMoney(payment?.price)}</dd>
      </dl>
      <SelectField name="target" label="Hedef" options={TARGETS} placeholder="Hedef seçin" />
      <TargetAccount />
      <TextAreaField name="description" label="Açıklama" />
    </FormDialog>
  );
}
