import { Building2, Plus, UserRound } from 'lucide-react';
import { useState } from 'react';
import { Link, useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, signedMoneyBadge, type RowAction } from '@/components/app/data-table';
import { FilterBar, FilterItem, SearchableSelect, SearchInput } from '@/components/app/filters';
import { Badge } from '@/components/ui/badge';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import { AccountFormSheet } from '../components/account-form-sheet';
import { displayName, isCorporate, linkLabel, linkOf, type CurrentAccount } from '../forms';
import { useCurrentAccountList, useWarmPeopleLookups } from '../hooks';
import { useDeleteAccount } from '../components/delete-account';

const detailPath = (row: CurrentAccount) => `/finance/current-accounts/lists/detail/${encodeURIComponent(String(row.id))}`;

function NameCell({ row }: { row: CurrentAccount }) {
  const Icon = isCorporate(row) ? Building2 : UserRound;
  const label = linkLabel(row);
  return (
    <div className="flex items-center gap-3">
      <Icon className="size-5 shrink-0 text-muted-foreground" aria-hidden />
      <div className="flex min-w-0 flex-col">
        <span className="flex items-center gap-2">
          <Link to={detailPath(row)} className="font-medium hover:underline">
            {displayName(row)}
          </Link>
          {label && <Badge tone="info">{label}</Badge>}
        </span>
        <Link to={detailPath(row)} className="truncate text-xs text-muted-foreground hover:underline">
          {row.email}
        </Link>
      </div>
    </div>
  );
}

const column = columnsFor<CurrentAccount>();
const COLUMNS = [
  column.custom('name', 'Ad Soyad / Şirket Adı', (row) => <NameCell row={row} />, { size: 300 }),
  column.phone('phone', 'Telefon No'),
  column.custom('identity', 'TC / Vergi No', (row) => String((isCorporate(row) ? row.tax_number : row.identity) ?? '')),
  column.badge('bakiye', 'Bakiye', (row) => signedMoneyBadge(row.bakiye), { size: 160 }),
  column.actions(),
];

const ACCOUNT_TYPES = [
  { value: '1', label: 'Bireysel' },
  { value: '2', label: 'Kurumsal' },
];

export default function CurrentAccountsPage() {
  const navigate = useNavigate();
  const mayCreate = useCan(ROLE.CURRENT_ACCOUNTS_CREATE);
  const { list, query } = useCurrentAccountList();
  useWarmPeopleLookups();
  const [sheet, setSheet] = useState<{ open: boolean; account: CurrentAccount | null }>({ open: false, account: null });
  const askDelete = useDeleteAccount();

  const rowActions = (row: CurrentAccount): RowAction[] => [
    { key: 'detail', label: 'Detay', permission: ROLE.CURRENT_ACCOUNTS, onClick: () => void navigate(detailPath(row)) },
    {
      key: 'edit',
      label: 'Güncelle',
      permission: { allOf: [ROLE.CURRENT_ACCOUNTS, ROLE.CURRENT_ACCOUNTS_EDIT] },
      hidden: linkOf(row) !== null,
      onClick: () => setSheet({ open: true, account: row }),
    },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.CURRENT_ACCOUNTS_DELETE, onClick: () => askDelete(row) },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setSheet({ open: true, account: null })}>
              <Plus aria-hidden />
              Cari Hesap Ekle
            </Button>
          )
        }
      />
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS}
        list={list}
        noun="cari hesap"
        rowActions={rowActions}
        toolbar={<SearchInput value={list.pending.search} onChange={(value) => list.set('search', value)} placeholder="Cari Hesap Ara" />}
        filters={
          <FilterBar
            list={list}
            onRefetch={() => void query.refetch()}
            submitLabel="Uygula"
            actions={
              <Button variant="outline" onClick={() => list.set('accountType', '')}>
                Temizle
              </Button>
            }
          >
            <FilterItem label="Hesap Türü:">
              <SearchableSelect
                options={ACCOUNT_TYPES}
                value={list.pending.accountType || null}
                placeholder="Hesap türü seçin"
                emptyText="Hesap türü bulunamadı"
                onChange={(value) => list.set('accountType', (value ?? '') as '' | '1' | '2')}
              />
            </FilterItem>
          </FilterBar>
        }
      />
      <AccountFormSheet open={sheet.open} onOpenChange={(open) => setSheet((current) => ({ ...current, open }))} account={sheet.account} />
    </>
  );
}
