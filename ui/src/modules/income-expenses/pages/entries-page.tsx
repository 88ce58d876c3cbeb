import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { DateInput, FilterBar, FilterItem, SearchableSelect } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { LOOKUPS, useLookup } from '@/lib/lookups';
import { ROLE } from '@/lib/permissions';
import { EntryFormSheet } from '../components/entry-form-sheet';
import { formatLocalTime, type IncomeExpenseEntry } from '../forms';
import { useEntryChanges, useEntryList, useTypes } from '../hooks';

const column = columnsFor<IncomeExpenseEntry>();
const COLUMNS = [
  column.text('id', 'No.', { size: 80 }),
  column.custom('type', 'Tipi', (row) => row.type_infos?.type ?? ''),
  column.custom('type_name', 'Gelir/Gider Tipi', (row) => row.type_infos?.type_name ?? ''),
  column.text('description', 'Açıklama'),
  column.money('price', 'Tutar'),
  column.custom('transaction_date', 'İşlem Tarihi', (row) => formatLocalTime(row.transaction_date), { size: 150 }),
  column.dateTime('updated_at', 'Güncellenme Tarihi'),
  column.actions(),
];

/** Warms what the entry sheet picks accounts from. */
function useWarmAccounts() {
  const { companyId } = useInstitution();
  useLookup(LOOKUPS.banks, companyId);
  useLookup(LOOKUPS.cashes, companyId);
}

export default function IncomeExpenseEntriesPage() {
  const { list, query } = useEntryList();
  const types = useTypes();
  const { remove } = useEntryChanges();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.FINANCE_INCOME_EXPENSES_CREATE);
  const [sheet, setSheet] = useState<{ open: boolean; entry: IncomeExpenseEntry | null }>({ open: false, entry: null });
  useWarmAccounts();
  const typeOptions = useMemo(() => (types.data ?? []).map((row) => ({ value: String(row.id), label: row.type_name ?? '' })), [types.data]);

  const rowActions = (row: IncomeExpenseEntry): RowAction[] => [
    { key: 'edit', label: 'Güncelle', permission: ROLE.FINANCE_INCOME_EXPENSES_EDIT, onClick: () => setSheet({ open: true, entry: row }) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.FINANCE_INCOME_EXPENSES_DELETE,
      onClick: () =>
        void confirm({
          title: 'Gelir/Gider Sil',
          message: (
            <>
              <strong>{row.type_infos?.type_name ?? ''}</strong> Tipli <strong>{row.description ?? ''}</strong> açıklamalı gelir/gider bilgisini
              silmek istediğinize emin misiniz?
            </>
          ),
          successMessage: 'Gelir/Gider başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setSheet({ open: true, entry: null })}>
              <Plus aria-hidden />
              Gelir/Gider Ekle
            </Button>
          )
        }
      />
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS}
        list={list}
        sortSelect
        noun="Gelir/Gider Bilgisi"
        rowActions={rowActions}
        filters={
          <FilterBar list={list} onRefetch={() => void query.refetch()}>
            <FilterItem label="Gelir/Gider Tipi:">
              <SearchableSelect
                options={typeOptions}
                noneLabel="-"
                value={list.pending.type_id}
                loading={types.isLoading}
                placeholder="Gelir/gider tipi seçin"
                emptyText="Gelir/Gider tipi bulunamadı"
                onChange={(value) => list.set('type_id', value == null || value === '' ? null : String(value))}
              />
            </FilterItem>
            <FilterItem label="Başlangıç Tarihi:">
              <DateInput value={list.pending.start_date ?? ''} onChange={(value) => list.set('start_date', value || null)} />
            </FilterItem>
            <FilterItem label="Bitiş Tarihi:">
              <DateInput value={list.pending.end_date ?? ''} onChange={(value) => list.set('end_date', value || null)} />
            </FilterItem>
          </FilterBar>
        }
      />
      <EntryFormSheet open={sheet.open} onOpenChange={(open) => setSheet((current) => ({ ...current, open }))} entry={sheet.entry} />
    </>
  );
}
