import type { UseQueryResult } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import type { ReactNode } from 'react';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, queryProps, type Column, type DataTableProps, type RowAction, type TableListState } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import type { PermissionRule } from '@/lib/permissions';

type RecordId = number | string;

export interface RecordListPageProps<T extends { id: RecordId }> {
  columns: Column<T>[];
  query: Pick<UseQueryResult<DataTableProps<T>['data']>, 'data' | 'isLoading' | 'isFetching' | 'error' | 'refetch'>;
  /** Server-list paging; none puts every row on one page. */
  list?: TableListState;
  noun: string;
  empty?: DataTableProps<T>['empty'];
  /** The header's create button; no permission: everyone sees it. */
  create?: { label: string; permission?: PermissionRule; onClick: () => void };
  edit?: { label?: string; permission?: PermissionRule; onClick: (record: T) => void };
  remove?: {
    permission?: PermissionRule;
    title: string;
    /** Shown bold before the sentence; the record's `name` by default. */
    nameOf?: (record: T) => ReactNode;
    /** The sentence after the bold name ("sınıfını silmek ..."). */
    sentence: string;
    successMessage: string;
    run: (record: T) => Promise<unknown>;
  };
  dialog: ReactNode;
}

const nameField = (record: { id: RecordId }) => (record as { name?: ReactNode }).name;

/** A list of records: the create button, the table with its edit and delete actions, and the record's dialog. */
export function RecordListPage<T extends { id: RecordId }>(props: RecordListPageProps<T>) {
  const { query, create, edit, remove } = props;
  const confirm = useConfirm();
  const mayCreate = useCan(create?.permission);

  const rowActions = (record: T): RowAction[] => [
    ...(edit ? [{ key: 'edit', label: edit.label ?? 'Düzenle', permission: edit.permission, onClick: () => edit.onClick(record) }] : []),
    ...(remove
      ? [
          {
            key: 'delete',
            label: 'Sil',
            tone: 'destructive' as const,
            permission: remove.permission,
            onClick: () =>
              void confirm({
                title: remove.title,
                message: (
                  <>
                    <strong>{(remove.nameOf ?? nameField)(record)}</strong> {remove.sentence}
                  </>
                ),
                successMessage: remove.successMessage,
                onConfirm: () => remove.run(record),
              }),
          },
        ]
      : []),
  ];

  return (
    <>
      <PageHeader
        actions={
          create &&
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
        {...queryProps(query)}
        list={props.list}
        pageSizes={props.list ? undefined : false}
        noun={props.noun}
        rowActions={rowActions}
        empty={props.empty}
      />
      {props.dialog}
    </>
  );
}
