import { useEffect, useMemo, useState } from 'react';
import { pageCount as serverPageCount } from '@/lib/list/pager';
import type { Column, PagedRows, TableListState } from './types';

export const DEFAULT_PAGE_SIZES = [5, 10, 20, 50, 100];

export type TableMode = 'client' | 'server' | 'server-list';
export interface SortState {
  id: string;
  direction: 'asc' | 'desc';
}

const isPaged = <Row,>(data: unknown): data is PagedRows<Row> =>
  typeof data === 'object' && data !== null && !Array.isArray(data) && Array.isArray((data as PagedRows<Row>).results);

const collator = new Intl.Collator('tr', { numeric: true, sensitivity: 'base' });

function compare(a: unknown, b: unknown): number {
  const blankA = a === null || a === undefined || a === '';
  const blankB = b === null || b === undefined || b === '';
  if (blankA || blankB) return blankA === blankB ? 0 : blankA ? 1 : -1;
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  return collator.compare(String(a), String(b));
}

export interface TableRowsInput<Row> {
  data: PagedRows<Row> | Row[] | null | undefined;
  list?: TableListState;
  columns: Column<Row>[];
  pageSizes: number[] | false;
}

/** Which rows the table shows and how it pages, in each of its three modes. */
export function useTableRows<Row>({ data, list, columns, pageSizes }: TableRowsInput<Row>) {
  const mode: TableMode = !list ? 'client' : isPaged<Row>(data) ? 'server' : 'server-list';
  const all: Row[] = useMemo(() => (isPaged<Row>(data) ? data.results : Array.isArray(data) ? data : []), [data]);
  const sizes = pageSizes === false ? [] : pageSizes;
  const initialSize = sizes.includes(10) ? 10 : (sizes[0] ?? Number.POSITIVE_INFINITY);
  const [localSize, setLocalSize] = useState(initialSize);
  const [localPage, setLocalPage] = useState(1);
  const [sort, setSort] = useState<SortState | null>(null);

  // A new request (other filters) starts the rows in hand from the first page again.
  const applied = list?.applied;
  useEffect(() => setLocalPage(1), [applied]);

  const sorted = useMemo(() => {
    if (mode !== 'client' || !sort) return all;
    const column = columns.find((c) => c.id === sort.id);
    if (!column) return all;
    const sign = sort.direction === 'asc' ? 1 : -1;
    return [...all].sort((a, b) => sign * compare(column.sortValue(a), column.sortValue(b)));
  }, [all, columns, mode, sort]);

  if (mode === 'server') {
    const paged = data as PagedRows<Row>;
    const limit = list!.limit;
    const pageCount = serverPageCount(paged.totalPages, paged.totalResults, limit);
    return {
      mode,
      rows: all,
      page: list!.page,
      pageSize: limit,
      pageCount,
      total: paged.totalResults,
      setPage: list!.setPage,
      setPageSize: list!.setLimit,
      sort,
      setSort,
    };
  }

  const pageSize = mode === 'server-list' ? list!.limit : pageSizes === false ? Number.POSITIVE_INFINITY : localSize;
  const pageCount = Math.max(1, Number.isFinite(pageSize) ? Math.ceil(sorted.length / pageSize) : 1);
  const page = Math.min(localPage, pageCount);
  const rows = Number.isFinite(pageSize) ? sorted.slice((page - 1) * pageSize, page * pageSize) : sorted;
  return {
    mode,
    rows,
    page,
    pageSize,
    pageCount,
    total: sorted.length,
    setPage: setLocalPage,
    setPageSize: (size: number) => {
      setLocalPage(1);
      if (mode === 'server-list') list!.setLimit(size);
      else setLocalSize(size);
    },
    sort,
    setSort,
  };
}
