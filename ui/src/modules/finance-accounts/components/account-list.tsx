import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import type { UseQueryResult } from '@tanstack/react-query';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, type Column, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/lib/permissions';
import type { AccountKind } from '../types';

type Id = number | string;

export interface AccountListProps<T extends { id: Id }> {
  kind: AccountKind;
  columns: Column<T>[];
  query: UseQueryResult<T[]>;
  noun: string;
  /** The keys: the page's own, then `_CREATE`, `_EDIT`, `_DELETE`. */
  permission: string;
  texts: { create: string; detail: string; deleteTitle: string; deleted: string };
  nameOf: (row: T) => string;
  onCreate: () => void;
  onEdit: (row: T) => void;
  remove: (row: T) => Promise<unknown>;
  dialog: ReactNode;
}

/** The cash box or bank account list: one page, the create button, detail, edit and delete. */
export function AccountList<T extends { id: Id }>(props: AccountListProps<T>) {
  const { query, permission, texts } = props;
  const confirm = useConfirm();
  const navigate = useNavigate();
  const mayCreate = useCan(`${permission}_CREATE`);
  const base = props.kind === 'bank' ? '/finance/banks' : '/finance/cashes';

  const rowActions = (row: T): RowAction[] => [
    { key: 'detail', label: texts.detail, permission, onClick: () => void navigate(`${base}/details/${row.id}`) },
    { key: 'edit', label: 'Güncelle', permission: `${permission}_EDIT`, onClick: () => props.onEdit(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: `${permission}_DELETE`,
      onClick: () =>
        void confirm({
          title: texts.deleteTitle,
          message: (
            <>
              <strong>{props.nameOf(row)}</strong> hesabını silmek istediğinize emin misiniz?
            </>
          ),
          successMessage: texts.deleted,
          onConfirm: () => props.remove(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={props.onCreate}>
              <Plus aria-hidden />
              {texts.create}
            </Button>
          )
        }
      />
      <DataTable
        columns={props.columns}
        data={query.data}
        pageSizes={false}
        isLoading={query.isLoading}
        isFetching={query.isFetching}
        error={query.error}
        onRetry={() => void query.refetch()}
        noun={props.noun}
        rowActions={rowActions}
      />
      {props.dialog}
    </>
  );
}
