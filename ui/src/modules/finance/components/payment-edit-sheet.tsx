import { useMemo } from 'react';
import { useWatch } from 'react-hook-form';
import { FormDialog } from '@/components/app/dialogs';
import { DateField, MoneyField, TextAreaField } from '@/components/app/form-fields';
import { BankOrCashField } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import { todayApiDate } from '@/lib/format';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { usePaymentChanges } from '../hooks';
import { DEFERRED_METHOD, editPaymentSchema, editValuesOf, type EditPaymentValues, type Payment, type PaymentMethod } from '../payment-forms';
import { PaymentMethodField } from './payment-method-field';

function DueDate() {
  const method = useWatch<EditPaymentValues, 'payment_method_id'>({ name: 'payment_method_id' });
  return method === DEFERRED_METHOD ? <DateField name="expiration_date" label="Vade Tarihi:" /> : null;
}

/** "Ödeme Güncelle": the payment's method, dates, account, amount and note. */
export function PaymentEditSheet({ payment, onClose }: { payment: Payment | null; onClose: () => void }) {
  const { companyId } = useInstitution();
  const { update } = usePaymentChanges();
  const methods = useLookup(LOOKUPS.paymentMethods, companyId, { enabled: payment !== null });
  const rows = useMemo(() => (methods.data ?? []) as unknown as PaymentMethod[], [methods.data]);
  const values = useMemo(() => (payment ? editValuesOf(payment, rows) : undefined), [payment, rows]);
  const schema = useMemo(() => editPaymentSchema(todayApiDate()), []);
  return (
    <FormDialog<EditPaymentValues>
      as="sheet"
      open={payment !== null}
      onOpenChange={(open) => !open && onClose()}
      title="Ödeme Güncelle"
      submitLabel="Güncelle"
      successMessage="Ödeme başarıyla güncellendi."
      schema={schema}
      values={values}
      loading={methods.isLoading}
      onSubmit={(fields) => update.mutateAsync({ row: payment!, values: fields, methods: rows })}
    >
      <PaymentMethodField label="Ödeme Yöntemi" />
      <DateField name="transaction_date" label="Ödeme Tarihi" />
      <BankOrCashField methodName="payment_method_id" bankName="bank_id" cashName="cash_id" />
      <DueDate />
      <MoneyField name="price" label="Ödenen Tutar" />
      <TextAreaField name="payment_note" label="Not" />
    </FormDialog>
  );
}
