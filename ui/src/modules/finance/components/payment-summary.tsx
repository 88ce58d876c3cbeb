import { formatMoney } from '@/lib/format';
import type { Payment } from '../payment-forms';
import { selectionSummary } from '../payment-rules';

/** Count and total of the selected payments, shown by both bulk dialogs. */
export function PaymentSummary({ rows }: { rows: readonly Payment[] }) {
  const { count, total } = selectionSummary(rows);
  return (
    <div className="rounded-md border bg-muted/40 p-3 text-sm">
      <div>Seçili Ödeme Sayısı: <strong>{count}</strong></div>
      <div>Toplam Tutar: <strong>{formatMoney(total)}</strong></div>
    </div>
  );
}
