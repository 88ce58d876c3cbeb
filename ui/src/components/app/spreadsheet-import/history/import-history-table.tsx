import { keepPreviousData, useQuery } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { columnsFor, DataTable } from '@/components/app/data-table';
import { useInstitution } from '@/auth/institution';
import { useListParams } from '@/lib/list';
import { BULK_FRAME_TEXTS, HISTORY_COLUMNS, HISTORY_LIST_PARAMS, historyStatusBadge, type ImportHistoryRow } from '../bulk-frame/bulk-frame';
import { bulkApi, bulkKeys, type BulkKind, type HistoryParams } from './bulk-api';

const col = columnsFor<ImportHistoryRow>();

const COLUMNS = HISTORY_COLUMNS.map((column) => {
  const options = 'align' in column ? { align: column.align } : {};
  switch (column.kind) {
    case 'text':
      return col.text(column.key, column.title, options);
    case 'number':
      return col.number(column.key, column.title, options);
    case 'badge':
      return col.badge(column.key, column.title, historyStatusBadge, options);
    case 'dateTime':
      return col.dateTime(column.key, column.title, options);
  }
});

const DEFAULTS: HistoryParams = { ...HISTORY_LIST_PARAMS };
const HISTORY_POLL_MS = 3000;

export interface ImportHistoryTableProps {
  kind: BulkKind;
  title?: ReactNode;
}

/** Earlier imports of one kind, newest first, paged by the service. */
export function ImportHistoryTable({ kind, title }: ImportHistoryTableProps) {
  const { companyId } = useInstitution();
  const list = useListParams({ defaults: DEFAULTS });
  const params = list.applied;
  const query = useQuery({
    queryKey: bulkKeys.historyList(kind, companyId, params),
    queryFn: ({ signal }) => bulkApi.history(kind, companyId, params!, signal),
    enabled: params !== undefined && companyId != null,
    placeholderData: keepPreviousData,
    // The service carries an import out after answering; the page follows it until it is done.
    refetchInterval: (q) => (q.state.data?.results.some((row) => !row.transaction_status) ? HISTORY_POLL_MS : false),
  });
  return (
    <DataTable
      title={title}
      noun={BULK_FRAME_TEXTS.historyNoun}
      columns={COLUMNS}
      data={query.data}
      list={list}
      sortSelect
      isLoading={query.isLoading}
      isFetching={query.isFetching}
      error={query.error}
      onRetry={() => void query.refetch()}
    />
  );
}
