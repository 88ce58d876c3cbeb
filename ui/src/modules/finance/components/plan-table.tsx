import { Badge } from '@/components/ui/badge';
import { Checkbox } from '@/components/ui/checkbox';
import { cn } from '@/components/ui/cn';
import { formatMoney } from '@/lib/format';
import { isPicked, statusOf, type PickerState, type PlanRow } from '../instalment-picker';

const BADGES = {
  paid: { tone: 'success', text: () => 'Ödendi' },
  late: { tone: 'destructive', text: (row: PlanRow) => `Geciken Ödeme (${row.delayDays ?? 0} gün)` },
  pending: { tone: 'secondary', text: () => 'Vadesi Gelmemiş' },
} as const;

const HEADERS = ['', 'Taksit Sırası', 'Taksit Tutarı', 'Son Ödeme Tarihi', 'Ödenecek Tutar', 'Ödenen Tutar', 'Durumu'];

/** The student's plan; paid rows muted and without a box, the boxes locked while a different amount is typed. */
export function PlanTable({ state, onToggle }: { state: PickerState; onToggle: (installmentNo: number) => void }) {
  if (state.plan.length === 0) return <p className="text-sm text-muted-foreground">Gösterilecek taksit bulunamadı.</p>;
  return (
    <div className="overflow-x-auto rounded-md border">
      <table className="w-full text-sm" data-plan-table>
        <thead className="bg-muted/50 text-left">
          <tr>{HEADERS.map((h) => <th key={h} className="px-3 py-2 font-medium">{h}</th>)}</tr>
        </thead>
        <tbody>
          {state.plan.map((row) => {
            const status = statusOf(row);
            const badge = BADGES[status];
            return (
              <tr key={row.installmentNo} className={cn('border-t', row.isPay && 'bg-muted text-muted-foreground')} data-installment={row.installmentNo}>
                <td className="px-3 py-2">
                  {!row.isPay && (
                    <Checkbox
                      aria-label={`${row.installmentNo}. Taksit`}
                      checked={isPicked(state, row.installmentNo)}
                      disabled={state.differentPrice}
                      onCheckedChange={() => onToggle(row.installmentNo)}
                    />
                  )}
                </td>
                <td className="px-3 py-2">{`${row.installmentNo}. Taksit`}</td>
                <td className="px-3 py-2">{formatMoney(row.installmentAmount)}</td>
                <td className="px-3 py-2">{row.lastPaymentDate ?? ''}</td>
                <td className="px-3 py-2 font-semibold">{formatMoney(row.remainingAmount ?? 0)}</td>
                <td className="px-3 py-2 font-semibold">{formatMoney(row.paidAmount ?? 0)}</td>
                <td className="px-3 py-2"><Badge tone={badge.tone}>{badge.text(row)}</Badge></td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
