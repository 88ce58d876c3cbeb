import { BadgeCheck } from 'lucide-react';
import { Badge } from '@/components/ui/badge';
import { Card, CardContent } from '@/components/ui/card';
import { Switch } from '@/components/ui/switch';
import type { Id } from '@/lib/api';
import { formatMoney } from '@/lib/format';
import type { Registration } from '../../api';
import type { DebtSummary } from '../api';
import { useNotificationSwitch } from '../hooks';
import { amountOf, paidPercentage } from '../rules';

/** Money as the page shows it: "₺" alone when there is no figure. */
export const moneyOrSign = (value: unknown) => (value == null || value === '' ? '₺' : formatMoney(amountOf(value)));

export interface SummaryBox {
  label: string;
  value: string;
}

/** The four boxes of the summary card and the registration print-out. */
export function summaryBoxes(record: Registration, debt: DebtSummary | undefined): SummaryBox[] {
  return [
    { label: 'Kayıt Ücreti', value: moneyOrSign(record.registration_fee) },
    { label: 'Ödenen Ücret', value: moneyOrSign(debt?.total_amount_paid ?? 0) },
    { label: 'Kalan Ücret', value: moneyOrSign(debt?.remaining_debt ?? 0) },
    { label: 'Ödenen Yüzde', value: paidPercentage(debt?.total_amount_paid, debt?.registration_fee) },
  ];
}

export const accountBadge = (record: Registration) => (record.account_info ? 'Aktif Hesap' : 'Aktif Hesabı Bulunmuyor');

const initialsOf = (name: unknown) =>
  String(name ?? '')
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]!.toLocaleUpperCase('tr-TR'))
    .join('');

function NotificationSwitch({ studentId, initial }: { studentId: Id; initial: boolean }) {
  const { allowed, busy, change } = useNotificationSwitch(studentId, initial);
  return (
    <label className="flex items-center gap-2 text-sm">
      <Switch checked={allowed} disabled={busy} onCheckedChange={(next) => void change(next)} aria-label="Bildirim İzni" />
      Bildirim İzni
    </label>
  );
}

export function SummaryCard({ record, debt }: { record: Registration; debt: DebtSummary | undefined }) {
  return (
    <Card>
      <CardContent className="flex flex-col gap-5 pt-6 md:flex-row md:items-center">
        <div
          className="flex size-[100px] shrink-0 items-center justify-center rounded-full bg-primary/12 text-3xl font-semibold text-primary"
          aria-hidden
        >
          {initialsOf(record.name_lastname)}
        </div>
        <div className="flex min-w-0 flex-1 flex-col gap-2">
          <div className="flex flex-wrap items-center gap-2">
            <h2 className="m-0 text-xl font-semibold">{record.name_lastname}</h2>
            <BadgeCheck className="size-5 text-primary" aria-label="Doğrulanmış" />
            <Badge tone={record.account_info ? 'success' : 'warning'}>{accountBadge(record)}</Badge>
          </div>
          <div className="flex flex-wrap items-center gap-x-5 gap-y-1 text-sm text-muted-foreground">
            {record.parent_name_lastname && <span>{record.parent_name_lastname}</span>}
            {record.email && <span>{record.email}</span>}
            {record.id != null && <NotificationSwitch studentId={record.id} initial={record.notification_permission !== false} />}
          </div>
          <dl className="m-0 grid grid-cols-2 gap-3 lg:grid-cols-4" aria-label="Ödeme Özeti">
            {summaryBoxes(record, debt).map((box) => (
              <div key={box.label} className="rounded-md border border-dashed border-border px-3 py-2" data-summary-box={box.label}>
                <dt className="text-xs text-muted-foreground">{box.label}</dt>
                <dd className="m-0 text-base font-semibold tabular-nums">{box.value}</dd>
              </div>
            ))}
          </dl>
        </div>
      </CardContent>
    </Card>
  );
}
