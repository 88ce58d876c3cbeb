import { useWatch } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { LookupField } from '@/components/app/lookup-selects';
import { usePaymentChanges } from '../hooks';
import { bulkCount, bulkMethodSchema, type BulkMethodValues, type Payment } from '../payment-forms';
import { PaymentMethodField } from './payment-method-field';
import { PaymentSummary } from './payment-summary';

const EMPTY: BulkMethodValues = { payment_method_id: null, bank_id: null, cash_id: null, is_bank: false, is_cash: false };

function AccountField() {
  const [isBank, isCash] = useWatch<BulkMethodValues, ['is_bank', 'is_cash']>({ name: ['is_bank', 'is_cash'] });
  if (isBank) return <LookupField key="bank" name="bank_id" label="Banka" select="bank" placeholder="Banka Seçin" />;
  if (isCash) return <LookupField key="cash" name="cash_id" label="Kasa" select="cash" placeholder="Kasa Seçin" />;
  return null;
}

/** "Toplu Ödeme Yöntemi Değiştir": one new method (and its account) for every selected payment. */
export function BulkMethodDialog({ rows, onClose, onDone }: { rows: Payment[] | null; onClose: () => void; onDone: () => void }) {
  const { bulkMethod } = usePaymentChanges();
  const selected = rows ?? [];
  return (
    <FormDialog<BulkMethodValues, number>
      open={rows !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Toplu Ödeme Yöntemi Değiştir"
      submitLabel="Ödeme Yöntemini Güncelle"
      schema={bulkMethodSchema}
      defaultValues={EMPTY}
      successMessage={(count) => `${count} adet ödemenin ödeme yöntemi güncellendi.`}
      onSubmit={async (values) => {
        const answer = await bulkMethod.mutateAsync({ rows: selected, values });
        onDone();
        return bulkCount(answer?.updatedCount, selected.length);
      }}
    >
      <p className="m-0 text-sm">{`${selected.length} adet ödemenin ödeme yöntemini değiştirmek üzeresiniz.`}</p>
      <p className="m-0 text-sm text-warning">Not: Online ödemeler (iyzico vb.) bu işleme dahil edilmez.</p>
      <PaymentSummary rows={selected} />
      <PaymentMethodField label="Yeni Ödeme Yöntemi" placeholder="Ödeme Yöntemi Seçin" />
      <AccountField />
    </FormDialog>
  );
}
