import { keepPreviousData, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { FileSpreadsheet } from 'lucide-react';
import { useState } from 'react';
import { Link } from 'react-router-dom';
import { useInstitution } from '@/auth/institution';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { FilterItem, SearchInput, SelectInput } from '@/components/app/filters';
import { LookupSelect } from '@/components/app/lookup-selects';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { Card, CardContent } from '@/components/ui/card';
import { exportXlsx } from '@/lib/export';
import { formatMoney, formatPhone } from '@/lib/format';
import { toPagedResult, useListParams } from '@/lib/list';
import { applyChange, reportOperationError } from '@/lib/query';
import { notify } from '@/lib/toast';
import { platform } from '@/platform/platform';
import { followUpApi, paymentChanges, paymentKeys, type OverdueParams } from '../api';
import { bulkNoticeResult, dayTone, neverPaid, noticeType, OVERDUE_SORTS, type OverdueRow } from '../follow-up';
import { overdueSheet, OVERDUE_FILE } from '../follow-up-export';
import { NoticeHistory } from './notice-history';

const DEFAULTS: OverdueParams = { page: 1, limit: 10, is_active_period: true, active_period: '', search: '', sort: 'day_difference:desc' };
const SOLID = { destructive: 'bg-destructive text-white', warning: 'bg-warning text-white', 'warning-light': '' } as const;

const column = columnsFor<OverdueRow>();

function StudentLink({ row }: { row: OverdueRow }) {
  const to = `/applications/registration/detail/${encodeURIComponent(String(row.registration_id))}`;
  // The desktop has one window: the registration opens in place there.
  if (platform.kind === 'desktop') return <Link className="underline-offset-2 hover:underline" to={to}>{row.name_lastname}</Link>;
  return <a className="underline-offset-2 hover:underline" href={to} target="_blank" rel="noopener noreferrer">{row.name_lastname}</a>;
}

const COLUMNS = [
  column.custom('name_lastname', 'Öğrenci Adı Soyadı', (row) => <StudentLink row={row} />, { size: 200 }),
  column.custom('parent_phone', 'Veli Telefon', (row) => (row.parent_phone ? <a href={`tel:${row.parent_phone}`}>{formatPhone(row.parent_phone)}</a> : ''), { size: 150 }),
  column.custom('lastpaymentdate', 'Taksit Tarihi', (row) => (
    <div className="flex flex-col items-center gap-1">
      <span>{row.lastpaymentdate ?? ''}</span>
      {neverPaid(row) && <Badge tone="destructive">Hiç ödeme yapmadı</Badge>}
    </div>
  ), { align: 'center', size: 150 }),
  column.money('balance', 'Geciken Taksit Tutarı'),
  column.custom('day_difference', 'Geciken Gün', (row) => {
    const tone = dayTone(Number(row.day_difference ?? 0));
    return <Badge tone={tone === 'destructive' ? 'destructive' : 'warning'} className={SOLID[tone]} data-tone={tone}>{`${row.day_difference ?? 0} gün`}</Badge>;
  }, { size: 110 }),
  column.custom('notice', 'Bildirim Tipi', (row) => noticeType(row), { size: 110 }),
  column.actions(),
];

function Stat({ label, value, tone }: { label: string; value: string; tone?: 'destructive' }) {
  return (
    <Card>
      <CardContent className="pt-6">
        <div className="text-sm text-muted-foreground">{label}</div>
        <div className={tone === 'destructive' ? 'text-2xl font-semibold text-destructive' : 'text-2xl font-semibold'}>{value}</div>
      </CardContent>
    </Card>
  );
}

type OverduePage = ReturnType<typeof toPagedResult<OverdueRow>> & { stats?: { total_balance?: unknown; avg_delay?: unknown; never_paid_count?: unknown } };

/** "Geciken Ödemeler": who is late and by how much, with notices to the parents and the export. */
export function OverduePayments() {
  const { companyId } = useInstitution();
  const confirm = useConfirm();
  const list = useListParams<OverdueParams>({ defaults: DEFAULTS, apply: 'auto', debounceKeys: ['search'] });
  const params = list.applied;
  const query = useQuery({
    queryKey: paymentKeys.debtList(companyId, params ?? null),
    queryFn: async ({ signal }) => {
      const data = await followUpApi.overdue(companyId, params!, signal);
      return { ...toPagedResult<OverdueRow>(data), stats: (data as { stats?: OverduePage['stats'] } | null)?.stats } as OverduePage;
    },
    enabled: params !== undefined,
    placeholderData: keepPreviousData,
  });
  const [selected, setSelected] = useState<OverdueRow[]>([]);
  const [history, setHistory] = useState<OverdueRow | null>(null);
  const send = useMutation({ mutationFn: (row: OverdueRow) => followUpApi.sendNotice(companyId, row), meta: paymentChanges.meta('notice', companyId) });
  const client = useQueryClient();
  // The bulk send reads the lists again once, after its last notice, not once per parent.
  const sendQuietly = useMutation({ mutationFn: (row: OverdueRow) => followUpApi.sendNotice(companyId, row), meta: { silent: true } });
  const stats = query.data?.stats ?? {};
  const count = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

  const rowActions = (row: OverdueRow): RowAction[] => [
    { key: 'history', label: 'Bildirim Geçmişi', onClick: () => setHistory(row) },
    {
      key: 'notice',
      label: 'Bildirim Gönder',
      onClick: () =>
        void confirm({
          title: 'Bildirim Gönder',
          message: `**${row.name_lastname ?? ''}** kişisinin velisine gecikmiş ödeme bildirimi göndermek istediğinize emin misiniz?`,
          confirmLabel: 'Gönder',
          successMessage: 'Bildirim başarıyla gönderildi.',
          onConfirm: () => send.mutateAsync(row),
        }),
    },
  ];

  const sendAll = (rows: OverdueRow[], clear: () => void) =>
    void confirm({
      title: 'Toplu Bildirim Gönder',
      confirmLabel: `Gönder (${rows.length})`,
      message: (
        <div className="flex flex-col gap-2">
          <p className="m-0">{`Seçili ${rows.length} öğrencinin velisine gecikmiş ödeme bildirimi göndermek istediğinize emin misiniz?`}</p>
          <ul className="m-0 max-h-48 list-none overflow-y-auto rounded-md border p-2 text-sm" data-notice-list>
            {rows.map((row) => (
              <li key={String(row.registration_id)} className="flex justify-between gap-4">
                <span>{row.name_lastname}</span>
                <span>{`${formatMoney(row.balance)} / ${row.day_difference ?? 0} gün`}</span>
              </li>
            ))}
          </ul>
        </div>
      ),
      onConfirm: async () => {
        const failed: string[] = [];
        // One after another: a refused parent does not stop the others.
        for (const row of rows) {
          try {
            await sendQuietly.mutateAsync(row);
          } catch {
            failed.push(row.name_lastname ?? '');
          }
        }
        if (failed.length < rows.length) await applyChange(client, paymentChanges.effect('notice', companyId));
        const result = bulkNoticeResult(rows.length - failed.length, failed);
        if (result.tone === 'success') notify.success(result.text);
        else notify.warning(result.text);
        clear();
      },
    });

  const exportAll = async () => {
    try {
      const rows = await followUpApi.overdueAll(companyId, params ?? DEFAULTS);
      if (rows.length === 0) return notify.warning('Aktarılacak kayıt bulunamadı.');
      const name = await exportXlsx({ sheets: [overdueSheet(rows)], fileSlug: OVERDUE_FILE.slug, fileName: OVERDUE_FILE.name() });
      notify.success(`Excel dosyası "${name}" olarak indirildi.`);
    } catch (error) {
      reportOperationError(error);
    }
  };

  return (
    <div className="flex flex-col gap-4">
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        <Stat label="Toplam Geciken Tutar" value={formatMoney(count(stats.total_balance))} tone="destructive" />
        <Stat label="Geciken Kişi Sayısı" value={String(count(query.data?.totalResults))} />
        <Stat label="Ortalama Gecikme" value={`${count(stats.avg_delay)} gün`} />
        <Stat label="Hiç Ödeme Yapmayan" value={String(count(stats.never_paid_count))} />
      </div>
      <DataTable
        title="Geciken Ödemeler"
        header={
          <div role="note" className="rounded-md border border-warning/40 bg-warning/10 p-3 text-sm">
            <strong className="block">Geciken Ödemelerin Listesi</strong>
            Son ödeme tarihinden veya hiç ödeme kaydı yoksa ilk kayıt tarihinden itibaren hesaplanan gün sayısına göre sıralanmış listedir.
          </div>
        }
        filters={
          <div className="grid gap-3 sm:grid-cols-3">
            <FilterItem label="Dönem:">
              <LookupSelect select="period" placeholder="Tüm Dönemler" value={list.pending.active_period} onChange={(value) => list.set('active_period', value == null || value === '' ? '' : Number(value))} />
            </FilterItem>
            <FilterItem label="Öğrenci Ara:">
              <SearchInput value={list.pending.search} onChange={(value) => list.set('search', value)} placeholder="Öğrenci adı ile ara..." />
            </FilterItem>
            <FilterItem label="Sıralama:">
              <SelectInput options={OVERDUE_SORTS} value={list.pending.sort} onChange={(value) => list.set('sort', String(value ?? DEFAULTS.sort))} />
            </FilterItem>
          </div>
        }
        toolbar={
          <Button variant="outline" onClick={() => void exportAll()}>
            <FileSpreadsheet aria-hidden />
            Excel&apos;e Aktar
          </Button>
        }
        columns={COLUMNS}
        data={query.data}
        isLoading={query.isLoading}
        isFetching={query.isFetching}
        error={query.error}
        onRetry={() => void query.refetch()}
        list={list}
        noun="geciken ödeme"
        getRowId={(row) => String(row.registration_id)}
        rowActions={rowActions}
        selection={{
          rows: selected,
          onChange: setSelected,
          noun: 'öğrenci',
          actions: (rows, clear) => <Button size="sm" onClick={() => sendAll(rows, clear)}>{`Seçilenlere Bildirim Gönder (${rows.length})`}</Button>,
        }}
      />
      <NoticeHistory key={history ? String(history.registration_id) : 'none'} row={history} onClose={() => setHistory(null)} />
    </div>
  );
}
