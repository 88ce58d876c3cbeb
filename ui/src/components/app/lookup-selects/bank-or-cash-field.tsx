import { useWatch } from 'react-hook-form';
import { BANK_OR_CASH_LABELS, bankOrCashOf, findById } from '@/lib/lookups';
import { LookupField } from './lookup-field';
import { useLookupRows } from './use-lookup-rows';

export interface BankOrCashFieldProps {
  /** The form field holding the payment method's id. */
  methodName: string;
  bankName: string;
  cashName: string;
}

/** The bank select for a bank payment method, the cash select for a cash one, nothing otherwise. */
export function BankOrCashField({ methodName, bankName, cashName }: BankOrCashFieldProps) {
  const methodId = useWatch({ name: methodName }) as string | number | null | undefined;
  const { rows } = useLookupRows('paymentMethods');
  const kind = bankOrCashOf(findById(rows, methodId));
  if (kind === 'bank') return <LookupField key="bank" name={bankName} label={BANK_OR_CASH_LABELS.bank} select="bank" />;
  if (kind === 'cash') return <LookupField key="cash" name={cashName} label={BANK_OR_CASH_LABELS.cash} select="cash" />;
  return null;
}
