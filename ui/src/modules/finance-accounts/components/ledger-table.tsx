import { useState } from 'react';
import { Link } from 'react-router-dom';
import { DataTable, columnsFor, type RowAction } from '@/components/app/data-table';
import { Button } from '@/components/ui/button';
import { Sheet, SheetBody, SheetContent, SheetFooter, SheetHeader, SheetTitle } from '@/components/ui/sheet';
import { LEDGERS, accountIdTitle, ledgerAccountId, ledgerDetail, ledgerStatus } from '../ledgers';
import type { useLedger } from '../hooks';
import type { AccountKind, LedgerName, LedgerRow } from '../types';

const column = columnsFor<LedgerRow>();

function columnsOf(ledger: LedgerName, kind: AccountKind) {
  const dateKey = 'created_at';
  return [
    column.custom('account', accountIdTitle(kind), (row) => ledgerAccountId(ledger, row, kind), { size: 130 }),
    column.badge('status', 'Durum', (row) => {
      const status = ledgerStatus(ledger, row);
      return { label: status, tone: status === 'Gelir' ? 'success' : 'destructive' };
    }, { size: 110 }),
    ...(ledger === 'payments'
      ? [
          column.custom('method', 'Ödeme Yöntemi', (row) => {
            const method = row.payment_method as { name?: unknown } | null | undefined;
            return method?.name == null ? '' : String(method.name);
          }, { size: 160 }),
          column.dateLong(dateKey, 'Ödeme Oluşturma Tarihi', { size: 190 }),
        ]
      : [column.dateLong(dateKey, 'Oluşturma Tarihi', { size: 170 })]),
    column.money('price', 'Ücret', { align: 'end' }),
    column.actions(),
  ];
}

/** One ledger tab: its table with a shortcut and a "Detay" panel per row. */
export function LedgerTable({ kind, ledger, state }: { kind: AccountKind; ledger: LedgerName; state: ReturnType<typeof useLedger> }) {
  const spec = LEDGERS[ledger];
  const [open, setOpen] = useState<LedgerRow | null>(null);
  const { query, list } = state;
  const rowActions = (row: LedgerRow): RowAction[] => [{ key: 'detail', label: 'Detay', onClick: () => setOpen(row) }];
  return (
    <>
      <DataTable
        title={spec.tableTitle}
        toolbar={
          <Button variant="outline" size="sm" asChild>
            <Link to={spec.shortcut.to}>{spec.shortcut.label}</Link>
          </Button>
        }
        columns={columnsOf(ledger, kind)}
        data={query.data?.page}
        list={list}
        pageSizes={false}
        isLoading={query.isLoading}
        isFetching={query.isFetching}
        error={query.error}
        onRetry={() => void query.refetch()}
        noun="kayıt"
        getRowId={(row, index) => (row.id == null ? index : String(row.id))}
        rowActions={rowActions}
      />
      <Sheet open={open !== null} onOpenChange={(next) => !next && setOpen(null)}>
        <SheetContent aria-describedby={undefined}>
          <SheetHeader>
            <SheetTitle>{spec.detailTitle}</SheetTitle>
          </SheetHeader>
          <SheetBody>
            <dl className="grid grid-cols-[max-content_1fr] gap-x-4 gap-y-2 text-sm" data-ledger-detail="">
              {open &&
                ledgerDetail(ledger, open).map(({ label, value }) => (
                  <div key={label} className="contents">
                    <dt className="font-medium text-muted-foreground">{label}</dt>
                    <dd className="m-0 break-words">{value || '-'}</dd>
                  </div>
                ))}
            </dl>
          </SheetBody>
          <SheetFooter>
            <Button variant="outline" onClick={() => setOpen(null)}>
              Kapat
            </Button>
          </SheetFooter>
        </SheetContent>
      </Sheet>
    </>
  );
}
