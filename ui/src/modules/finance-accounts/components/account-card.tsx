import { ArrowDown, ArrowUp, Wallet } from 'lucide-react';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { formatIban, formatMoney, kurusToNumber, toKurus } from '@/lib/format';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import type { AccountDetail, AccountKind } from '../types';
import { BankLogo } from './bank-logo';

const amount = (value: unknown) => kurusToNumber(toKurus(value) ?? 0);

function Figure({ label, value, up }: { label: string; value: number; up: boolean }) {
  const Arrow = up ? ArrowUp : ArrowDown;
  return (
    <div className="flex items-center justify-between gap-3 rounded-md border border-border px-3 py-2" data-figure={label}>
      <span className="text-sm text-muted-foreground">{label}</span>
      <span className="flex items-center gap-1 font-semibold whitespace-nowrap tabular-nums">
        <Arrow aria-hidden className={up ? 'size-4 text-success' : 'size-4 text-destructive'} />
        {formatMoney(value)}
      </span>
    </div>
  );
}

/** The left card: who the account is, its three figures and, for a bank account, its details. */
export function AccountCard({ kind, detail, onEdit }: { kind: AccountKind; detail: AccountDetail; onEdit: () => void }) {
  const mayEdit = useCan(ROLE.FINANCE_BANK_EDIT);
  const bank = detail.bank_info;
  const account = kind === 'bank' ? bank : detail.cash_info;
  const balance = amount(detail.balance_info?.bakiye);
  const rows: [string, unknown][] = bank
    ? [['Hesap Adı', bank.account_name], ['Hesap Numarası', bank.account_no], ['Şube', bank.bank_branch], ['IBAN', formatIban(bank.iban)]]
    : [];
  return (
    <Card>
      <CardContent className="flex flex-col items-center gap-3 pt-6 text-center">
        {kind === 'bank' ? (
          <BankLogo bank={bank?.bank_info} round />
        ) : (
          <span className="flex size-24 items-center justify-center rounded-full bg-muted">
            <Wallet aria-hidden className="size-10 text-muted-foreground" />
          </span>
        )}
        <strong className="text-lg">{kind === 'bank' ? bank?.account_name : detail.cash_info?.name}</strong>
        <span className="text-sm text-muted-foreground">{account?.unique_id}</span>
        <div className="flex w-full flex-col gap-2 text-left">
          <Figure label="Bakiye" value={balance} up={balance > 0} />
          <Figure label="Gider" value={amount(detail.balance_info?.gider)} up={false} />
          <Figure label="Gelir" value={amount(detail.balance_info?.gelir)} up />
        </div>
        {bank && (
          <div className="flex w-full flex-col gap-2 border-t border-border pt-3 text-left text-sm">
            <div className="flex items-center justify-between">
              <strong>Detaylar</strong>
              {mayEdit && (
                <Button size="sm" variant="outline" onClick={onEdit}>
                  Düzenle
                </Button>
              )}
            </div>
            {rows.map(([label, value]) => (
              <div key={label} className="flex justify-between gap-3">
                <span className="text-muted-foreground">{label}</span>
                <span className="text-right break-all">{value == null || value === '' ? '-' : String(value)}</span>
              </div>
            ))}
          </div>
        )}
      </CardContent>
    </Card>
  );
}
