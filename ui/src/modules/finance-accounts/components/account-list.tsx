import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router-dom';
import type { UseQueryResult } from '@tanstack/react-query';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, queryProps, type Column, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { ROLE, type PermissionKey } from '@/lib/permissions';
import type { AccountKind } from '../types';
import type { Id } from '@/lib/api';

export interface AccountListProps<T extends { id: Id }> {
  kind: AccountKind;
  columns: Column<T>[];
  query: UseQueryResult<T[]>;
  noun: string;
  texts: { create: string; detail: string; deleteTitle: string; deleted: string };
  nameOf: (row: T) => string;
  onCreate: () => void;
  onEdit: (row: T) => void;
  remove: (row: T) => Promise<unknown>;
  dialog: ReactNode;
}

const KEYS: Record<AccountKind, Record<'view' | 'create' | 'edit' | 'remove', PermissionKey>> = {
  cash: { view: ROLE.FINANCE_CASH, create: ROLE.FINANCE_CASH_CREATE, edit: ROLE.FINANCE_CASH_EDIT, remove: ROLE.FINANCE_CASH_DELETE },
  bank: { view: ROLE.FINANCE_BANK, create: ROLE.FINANCE_BANK_CREATE, edit: ROLE.FINANCE_BANK_EDIT, remove: ROLE.FINANCE_BANK_DELETE },
};

/** The cash box or bank account list: one page, the create button, detail, edit and delete. */
export function AccountList<T extends { id: Id }>(props: AccountListProps<T>) {
  const { query, texts } = props;
  const keys = KEYS[props.kind];
  const confirm = useConfirm();
  const navigate = useNavigate();
  const mayCreate = useCan(keys.create);
  const base = props.kind === 'bank' ? '/finance/banks' : '/finance/cashes';

  const rowActions = (row: T): RowAction[] => [
    { key: 'detail', label: texts.detail, permission: keys.view, onClick: () => void navigate(`${base}/details/${row.id}`) },
    { key: 'edit', label: 'Güncelle', permission: keys.edit, onClick: () => props.onEdit(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: keys.remove,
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
        {...queryProps(query)}
        pageSizes={false}
        noun={props.noun}
        rowActions={rowActions}
      />
      {props.dialog}
    </>
  );
}
