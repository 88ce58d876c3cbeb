import { useFormContext } from 'react-hook-form';
import { CommitField } from '@/components/app/form-fields';
import { LookupSelect } from '@/components/app/lookup-selects';
import { withMethod, type EditPaymentValues, type PaymentMethod } from '../payment-forms';

/** The payment method (the create page's form carries the same fields):  choosing one copies whether it needs a bank account or a cash box and clears both. */
export function PaymentMethodField({ label, placeholder }: { label: string; placeholder?: string }) {
  const form = useFormContext<EditPaymentValues>();
  return (
    <CommitField
      name="payment_method_id"
      label={label}
      render={({ id, value, commit }) => (
        <LookupSelect
          select="paymentMethod"
          id={id}
          value={value as number | null}
          placeholder={placeholder}
          onChange={(_next, record) => {
            const next = withMethod(form.getValues(), record as PaymentMethod | null);
            const opts = { shouldValidate: form.formState.isSubmitted };
            for (const name of ['is_bank', 'is_cash', 'bank_id', 'cash_id'] as const) form.setValue(name, next[name], opts);
            commit(next.payment_method_id);
          }}
        />
      )}
    />
  );
}
