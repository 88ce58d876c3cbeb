import { useState } from 'react';
import { useParams } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { Skeleton } from '@/components/ui/skeleton';
import { Tabs, TabsContent, TabsList, TabsTrigger } from '@/components/ui/tabs';
import { AccountCard } from '../components/account-card';
import { BankFormSheet } from '../components/bank-form-sheet';
import { LedgerTable } from '../components/ledger-table';
import { Overview } from '../components/overview';
import { useAccountDetail, useLedger } from '../hooks';
import { LEDGERS, LEDGER_NAMES, overviewCards } from '../ledgers';
import type { AccountKind } from '../types';

const TRAIL = [{ title: 'Detay' }];

function AccountDetailPage({ kind }: { kind: AccountKind }) {
  const id = useParams().id ?? '';
  const detail = useAccountDetail(kind, id);
  const ledgers = {
    payments: useLedger(kind, 'payments', id),
    'income-expenses': useLedger(kind, 'income-expenses', id),
    'current-account-activities': useLedger(kind, 'current-account-activities', id),
    transfers: useLedger(kind, 'transfers', id),
  };
  const [editing, setEditing] = useState(false);
  const back = kind === 'bank' ? '/finance/banks' : '/finance/cashes';
  const data = detail.data;
  const account = kind === 'bank' ? data?.bank_info : data?.cash_info;
  const title = kind === 'bank' ? (data?.bank_info?.bank_info?.name ?? undefined) : (data?.cash_info?.name ?? undefined);

  if (detail.isLoading) {
    return (
      <>
        <PageHeader trail={TRAIL} back={back} loading />
        <div className="grid gap-5 lg:grid-cols-[320px_1fr]" data-detail-skeleton="">
          <Skeleton className="h-96" />
          <Skeleton className="h-96" />
        </div>
      </>
    );
  }
  if (!data || !account) {
    return (
      <>
        <PageHeader trail={TRAIL} back={back} />
        <p className="py-16 text-center text-muted-foreground">Herhangi bir sonuç bulunamadı.</p>
      </>
    );
  }
  const pages = Object.fromEntries(LEDGER_NAMES.map((name) => [name, ledgers[name].query.data]));
  return (
    <>
      <PageHeader title={title || undefined} trail={TRAIL} back={back} />
      <div className="grid items-start gap-5 lg:grid-cols-[320px_1fr]">
        <AccountCard kind={kind} detail={data} onEdit={() => setEditing(true)} />
        <Tabs defaultValue="overview">
          <TabsList>
            <TabsTrigger value="overview">Genel Bakış</TabsTrigger>
            {LEDGER_NAMES.map((name) => (
              <TabsTrigger key={name} value={name}>
                {LEDGERS[name].tab}
              </TabsTrigger>
            ))}
          </TabsList>
          <TabsContent value="overview">
            <Overview cards={overviewCards(pages)} />
          </TabsContent>
          {LEDGER_NAMES.map((name) => (
            <TabsContent key={name} value={name}>
              <LedgerTable kind={kind} ledger={name} state={ledgers[name]} />
            </TabsContent>
          ))}
        </Tabs>
      </div>
      {kind === 'bank' && data.bank_info && <BankFormSheet open={editing} onOpenChange={setEditing} bank={data.bank_info} />}
    </>
  );
}

export const BankDetailPage = () => <AccountDetailPage kind="bank" />;
export const CashDetailPage = () => <AccountDetailPage kind="cash" />;
