import { useWatch, type UseFormReturn } from 'react-hook-form';
import type { OptionValue } from '@/components/app/filters';
import { DateField, FormField, MoneyField, TextAreaField, Wide } from '@/components/app/form-fields';
import { BankOrCashField, LookupSelect } from '@/components/app/lookup-selects';
import { useInstitution } from '@/auth/institution';
import { findById, LOOKUPS, useLookup } from '@/lib/lookups';
import { DEFERRED_METHOD, withMethod, type ActivityFormValues } from '../forms';

/** The activity form: amount, day, method with the account it asks for, due date for the deferred method, note. */
export function ActivityFields({ form }: { form: UseFormReturn<ActivityFormValues> }) {
  const methodId = useWatch({ control: form.control, name: 'method_id' });
  const { companyId } = useInstitution();
  const methods = useLookup(LOOKUPS.paymentMethods, companyId).data;
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      <MoneyField name="price" label="Tutar:" wide />
      <DateField name="transaction_date" label="İşlem Tarihi:" />
      <MethodField
        onPick={(id) => {
          const next = withMethod(form.getValues(), findById(methods, id));
          for (const field of ['method_id', 'is_bank', 'is_cash', 'bank_id', 'cash_id', 'expiration_date'] as const) {
            form.setValue(field, next[field], { shouldDirty: true, shouldValidate: field === 'method_id' });
          }
        }}
      />
      <Wide wide>
        <BankOrCashField methodName="method_id" bankName="bank_id" cashName="cash_id" />
      </Wide>
      {methodId === DEFERRED_METHOD && <DateField name="expiration_date" label="Vade Tarihi:" />}
      <Wide wide>
        <TextAreaField name="description" label="Açıklama" />
      </Wide>
    </div>
  );
}

function MethodField({ onPick }: { onPick: (id: OptionValue | null) => void }) {
  return (
    <FormField
      name="method_id"
      label="Ödeme Yöntemi:"
      render={({ id, value, onBlur }) => (
        <LookupSelect id={id} select="paymentMethod" value={value as OptionValue | null} onChange={(next) => (onPick(next), onBlur())} />
      )}
    />
  );
}
