import { Plus, ShieldCheck } from 'lucide-react';
import { useMemo, useState } from 'react';
import { Link } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { FilterBar, FilterItem, SearchableSelect } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { Input } from '@/components/ui/input';
import { sameId, useInstitution } from '@/auth/institution';
import type { UserRow } from '../api';
import { UserFormSheet } from '../components/user-form-sheet';
import { useRoles, useUserChanges, useUserList } from '../hooks';

const column = columnsFor<UserRow>();
const COLUMNS = [
  column.text('name', 'Adı'),
  column.text('surname', 'Soyadı'),
  column.text('email', 'Email'),
  column.custom('authorization', 'Yetki', (row) => row.authorization?.group_name ?? ''),
  column.dateTime('created_at', 'Oluşturulma Tarihi'),
  column.dateTime('updated_at', 'Güncellenme Tarihi'),
  column.actions(),
];

export default function UsersPage() {
  const { list, query } = useUserList();
  const roles = useRoles();
  const { remove } = useUserChanges();
  const { userId } = useInstitution();
  const confirm = useConfirm();
  const [sheet, setSheet] = useState<{ open: boolean; user: UserRow | null }>({ open: false, user: null });
  const roleOptions = useMemo(() => (roles.data ?? []).map((role) => ({ value: String(role.id), label: role.group_name })), [roles.data]);

  const rowActions = (row: UserRow): RowAction[] => [
    { key: 'edit', label: 'Güncelle', onClick: () => setSheet({ open: true, user: row }) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      // Nobody deletes himself (the service refuses it too).
      hidden: sameId(row.id, userId),
      onClick: () =>
        void confirm({
          title: 'Kullanıcı Sil',
          message: (
            <>
              <strong>
                {row.name} {row.surname}
              </strong>{' '}
              kişisinin hesabını silmek istiyor musunuz?
            </>
          ),
          confirmLabel: 'Sil',
          tone: 'destructive',
          successMessage: 'Kullanıcı başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          <>
            <Button variant="outline" asChild>
              <Link to="/users/permissions">
                <ShieldCheck aria-hidden />
                İzin Yönetimi
              </Link>
            </Button>
            <Button onClick={() => setSheet({ open: true, user: null })}>
              <Plus aria-hidden />
              Kullanıcı Ekle
            </Button>
          </>
        }
      />
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS}
        list={list}
        sortSelect
        noun="kullanıcı"
        rowActions={rowActions}
        filters={
          <FilterBar list={list} onRefetch={() => void query.refetch()}>
            <FilterItem label="Yetki:">
              <SearchableSelect
                options={roleOptions}
                noneLabel="-"
                value={list.pending.authorization_id == null ? null : String(list.pending.authorization_id)}
                loading={roles.isLoading}
                placeholder="Yetki seçin"
                emptyText="Yetki bulunamadı"
                onChange={(value) => list.set('authorization_id', value == null || value === '' ? null : String(value))}
              />
            </FilterItem>
            <FilterItem label="Email:">
              <Input value={list.pending.email ?? ''} onChange={(event) => list.set('email', event.target.value === '' ? null : event.target.value)} />
            </FilterItem>
          </FilterBar>
        }
      />
      <UserFormSheet
        open={sheet.open}
        onOpenChange={(open) => setSheet((current) => ({ ...current, open }))}
        user={sheet.user}
        roles={roles.data ?? []}
        rolesLoading={roles.isLoading}
      />
    </>
  );
}
