import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, type Column, type RowAction, type TableListState } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import type { PermissionKey } from '@/lib/permissions';
import type { UseQueryResult } from '@tanstack/react-query';

export interface StructurePageProps<T extends { id: number | string; name: string }> {
  columns: Column<T>[];
  query: UseQueryResult<T[]>;
  /** Server-list paging; none puts every row on one page. */
  list?: TableListState;
  noun: string;
  create: { label: string; permission: PermissionKey; onClick: () => void };
  edit: { permission: PermissionKey; onClick: (record: T) => void };
  remove: {
    permission: PermissionKey;
    title: string;
    /** The sentence after the bold name ("sınıfını silmek ..."). */
    sentence: string;
    successMessage: string;
    run: (record: T) => Promise<unknown>;
  };
  dialog: ReactNode;
}

/** One list of the teaching structure: its create button, table, edit and delete actions and dialog. */
export function StructurePage<T extends { id: number | string; name: string }>(props: StructurePageProps<T>) {
  const { query, create, edit, remove } = props;
  const confirm = useConfirm();
  const mayCreate = useCan(create.permission);

  const rowActions = (record: T): RowAction[] => [
    { key: 'edit', label: 'Düzenle', permission: edit.permission, onClick: () => edit.onClick(record) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: remove.permission,
      onClick: () =>
        void confirm({
          title: remove.title,
          message: (
            <>
              <strong>{record.name}</strong> {remove.sentence}
            </>
          ),
          successMessage: remove.successMessage,
          onConfirm: () => remove.run(record),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={create.onClick}>
              <Plus aria-hidden />
              {create.label}
            </Button>
          )
        }
      />
      <DataTable
        columns={props.columns}
        data={query.data}
        list={props.list}
        pageSizes={props.list ? undefined : false}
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
