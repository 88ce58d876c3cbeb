import { ArrowDown, ArrowUp, Building2, ChevronDown, Trash2, UserRound } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import {
  DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuSeparator, DropdownMenuTrigger,
} from '@/components/ui/dropdown-menu';
import { Skeleton } from '@/components/ui/skeleton';
import { useCan } from '@/auth/hooks';
import { formatMoney, formatPhone } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import { ActivityEditSheet } from '../components/activity-edit-sheet';
import { ActivitySheet } from '../components/activity-sheet';
import { useDeleteAccount } from '../components/delete-account';
import {
  ACTIVITY_KIND_ORDER, ACTIVITY_KINDS, balanceOf, displayName, isCorporate, linkLabel, type Activity, type ActivityKind, type CurrentAccount,
} from '../forms';
import { useActivities, useCurrentAccount, useWarmMoneyLookups } from '../hooks';

const BACK = '/finance/current-accounts';
const TRAIL = [{ title: 'Detay' }];

const column = columnsFor<Activity>();
// Sized to fit beside the account card on a desk screen.
const COLUMNS = [
  column.custom('box', 'K/B', (row) => (row.bank_id ? 'Banka' : row.cash_id ? 'Kasa' : ''), { size: 80 }),
  column.badge('type', 'Durum', (row) => (row.type ? { label: String(row.type), tone: row.type === 'Gelir' ? 'success' : 'destructive' } : null), { size: 90 }),
  column.text('method_name', 'Yöntem', { size: 120 }),
  column.text('description', 'Açıklama', { size: 180, minSize: 120 }),
  column.dateLong('transaction_date', 'İşlem Tarihi', { size: 130 }),
  column.money('price', 'Ücret', { align: 'end', size: 120 }),
  column.actions('İşlemler', { size: 100 }),
];

function Figure({ label, value, tone, arrow }: { label: string; value: number; tone?: 'success' | 'destructive'; arrow?: 'up' | 'down' }) {
  const Arrow = arrow === 'up' ? ArrowUp : ArrowDown;
  const color = tone === 'success' ? 'text-success' : tone === 'destructive' ? 'text-destructive' : '';
  return (
    <div className="flex items-center justify-between gap-2 text-sm" data-figure={label}>
      <span className="text-muted-foreground">{label}</span>
      <span className={`flex items-center gap-1 font-semibold ${color}`}>
        {arrow && <Arrow className="size-4" aria-hidden />}
        {formatMoney(value)}
      </span>
    </div>
  );
}

function Line({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-0.5 text-sm">
      <span className="text-muted-foreground">{label}</span>
      <span className="break-words">{children}</span>
    </div>
  );
}

function AccountCard({ account, gelir, gider }: { account: CurrentAccount; gelir: unknown; gider: unknown }) {
  const corporate = isCorporate(account);
  const Icon = corporate ? Building2 : UserRound;
  const link = linkLabel(account);
  const balance = balanceOf(gelir, gider);
  return (
    <Card>
      <CardContent className="flex flex-col gap-5 pt-6">
        <div className="flex flex-col items-center gap-2 text-center">
          <Icon className="size-10 text-muted-foreground" aria-hidden />
          <span className="text-lg font-semibold">{displayName(account)}</span>
          {link && <Badge tone="info">{link}</Badge>}
        </div>
        <section className="flex flex-col gap-2" aria-label="Cari Hesap Özeti">
          <h3 className="text-sm font-semibold">Cari Hesap Özeti</h3>
          <Figure label="Bakiye" value={balance.value} arrow={balance.up ? 'up' : 'down'} />
          <Figure label="Borç" value={balanceOf(gider, 0).value} tone="destructive" arrow="down" />
          <Figure label="Alacak" value={balanceOf(gelir, 0).value} tone="success" arrow="up" />
        </section>
        <section className="flex flex-col gap-3" aria-label="Cari Hesap Bilgileri">
          <h3 className="text-sm font-semibold">Cari Hesap Bilgileri</h3>
          {corporate ? (
            <>
              <Line label="Vergi Dairesi">{account.tax_office}</Line>
              <Line label="Vergi No">{account.tax_number}</Line>
            </>
          ) : (
            <Line label="TC Kimlik No">{account.identity}</Line>
          )}
          <Line label="Telefon No">{formatPhone(account.phone)}</Line>
          <Line label="Mail Adresi">{account.email}</Line>
          <Line label="Adres">{account.address}</Line>
          {account.description ? <Line label="Açıklama">{account.description}</Line> : null}
        </section>
      </CardContent>
    </Card>
  );
}

function ActionsMenu({ onKind, onDelete }: { onKind: (kind: ActivityKind) => void; onDelete: () => void }) {
  const mayCreate = useCan(ROLE.CURRENT_ACCOUNTS_CREATE);
  const mayDelete = useCan(ROLE.CURRENT_ACCOUNTS_DELETE);
  if (!mayCreate && !mayDelete) return null;
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button data-account-actions="">
          İşlemler
          <ChevronDown aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent>
        {mayCreate && (
          <>
            <DropdownMenuLabel>Ödemeler</DropdownMenuLabel>
            {ACTIVITY_KIND_ORDER.map((kind) => (
              <DropdownMenuItem key={kind} onSelect={() => onKind(kind)}>
                {ACTIVITY_KINDS[kind].menu}
              </DropdownMenuItem>
            ))}
          </>
        )}
        {mayCreate && mayDelete && <DropdownMenuSeparator />}
        {mayDelete && (
          <DropdownMenuItem tone="destructive" onSelect={onDelete}>
            <Trash2 aria-hidden />
            Cariyi Sil
          </DropdownMenuItem>
        )}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}

export default function CurrentAccountDetailPage() {
  const id = useParams().id ?? '';
  const navigate = useNavigate();
  const account = useCurrentAccount(id);
  const { list, query } = useActivities(id);
  useWarmMoneyLookups();
  const [kind, setKind] = useState<ActivityKind | null>(null);
  const [editing, setEditing] = useState<Activity | null>(null);
  const askDelete = useDeleteAccount(() => void navigate(BACK));

  if (account.isLoading) {
    return (
      <>
        <PageHeader trail={TRAIL} back={BACK} loading />
        <div className="grid gap-5 lg:grid-cols-[320px_1fr]">
          <Skeleton className="h-96" />
          <Skeleton className="h-96" />
        </div>
      </>
    );
  }
  const row = account.data;
  if (!row) {
    return (
      <>
        <PageHeader trail={TRAIL} back={BACK} />
        <p className="py-16 text-center text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
      </>
    );
  }
  const rowActions = (activity: Activity): RowAction[] => [{ key: 'open', label: 'İşlemler', onClick: () => setEditing(activity) }];
  return (
    <>
      <PageHeader title={displayName(row)} trail={TRAIL} back={BACK} actions={<ActionsMenu onKind={setKind} onDelete={() => askDelete(row)} />} />
      <div className="grid items-start gap-5 lg:grid-cols-[320px_1fr]">
        <AccountCard account={row} gelir={query.data?.gelir} gider={query.data?.gider} />
        <DataTable
          title="Cari Hesap Hareketleri"
          columns={COLUMNS}
          data={query.data?.page}
          list={list}
          isLoading={query.isLoading}
          isFetching={query.isFetching}
          error={query.error}
          onRetry={() => void query.refetch()}
          noun="hesap hareketi"
          empty={{ message: 'Herhangi bir hareket bulunamadı.' }}
          rowActions={rowActions}
        />
      </div>
      <ActivitySheet account={row} kind={kind} onClose={() => setKind(null)} />
      <ActivityEditSheet activity={editing} onClose={() => setEditing(null)} />
    </>
  );
}
