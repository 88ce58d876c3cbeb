import { useEffect, useRef } from 'react';
import type { TableListState } from './types';

interface ServerPage {
  mode: string;
  page: number;
  pageCount: number;
  total: number;
  rows: readonly unknown[];
}

/**
 * A server page past the end (an address kept from before a filter or a delete) whose total says rows exist
 * moves to the last page that has them, replacing the address entry; once for each such page and total.
 */
export function useLastPageWithRows(table: ServerPage, list: TableListState | undefined, settled: boolean) {
  const moved = useRef<string | null>(null);
  const { mode, page, pageCount, total, rows } = table;
  const pastTheEnd = mode === 'server' && settled && rows.length === 0 && total > 0 && page > pageCount;
  useEffect(() => {
    if (!pastTheEnd || !list) return;
    const key = `${page}:${total}`;
    if (moved.current === key) return;
    moved.current = key;
    list.setPage(pageCount, { replace: true });
  }, [pastTheEnd, list, page, pageCount, total]);
}
