import { ArrowDown, ArrowUp, ArrowUpDown } from 'lucide-react';
import { useCallback, useEffect, useRef, type ReactNode } from 'react';
import { Card } from '@/components/ui/card';
import { Checkbox } from '@/components/ui/checkbox';
import { cn } from '@/components/ui/cn';
import { Spinner } from '@/components/ui/spinner';
import { estimateActionsWidth } from '@/lib/list';
import { usePermissions } from '@/auth/hooks';
import { can } from '@/lib/permissions';
import { TableFooter } from './footer';
import { RowActions, visibleActions } from './row-actions';
import { SelectionBar } from './selection-bar';
import { refreshSelection, toggleRows } from './selection';
import { EmptyRow, ErrorRow, SkeletonRows } from './table-states';
import type { Column, EmptyState, PagedRows, RowAction, SelectionOptions, TableLayout, TableListState } from './types';
import { SELECT_COLUMN_WIDTH, useActionsColumnWidth, useColumnWidths } from './use-column-widths';
import { useLastPageWithRows } from './use-last-page';
import { useScrollEdges } from './use-scroll-edges';
import { DEFAULT_PAGE_SIZES, useTableRows } from './use-table-rows';

export interface DataTableProps<Row> {
  columns: Column<Row>[];
  data: PagedRows<Row> | Row[] | null | undefined;
  /** The list-parameter state: server paging (with a PagedResult) or paging of a plain list by its limit. */
  list?: TableListState;
  isLoading?: boolean;
  isFetching?: boolean;
  error?: unknown;
  onRetry?: () => void;
  noun?: string;
  pageSizes?: number[] | false;
  sortSelect?: boolean;
  selection?: SelectionOptions<Row>;
  rowActions?: (row: Row) => RowAction[];
  getRowId?: (row: Row, index: number) => string | number;
  onRowClick?: (row: Row) => void;
  empty?: EmptyState;
  title?: ReactNode;
  toolbar?: ReactNode;
  header?: ReactNode;
  filters?: ReactNode;
  layout?: TableLayout;
  bare?: boolean;
}

const ALIGN = { start: 'text-left', center: 'text-center', end: 'text-right' } as const;

const defaultRowId = (row: unknown, index: number): string | number => {
  const id = (row as { id?: unknown } | null)?.id;
  return typeof id === 'string' || typeof id === 'number' ? id : index;
};

/** The table of every list screen: columns of nine kinds, paging, selection, row actions and load states. */
export function DataTable<Row>(props: DataTableProps<Row>) {
  const { columns, list, selection, layout = {} } = props;
  const permissions = usePermissions();
  const pageSizes = props.pageSizes === undefined ? DEFAULT_PAGE_SIZES : props.pageSizes;
  const table = useTableRows({ data: props.data, list, columns, pageSizes });
  const rowIdOf = props.getRowId ?? defaultRowId;
  const keyOf = useCallback((row: Row) => String(rowIdOf(row, table.rows.indexOf(row))), [rowIdOf, table.rows]);

  const actionsOf = (row: Row) => visibleActions(props.rowActions?.(row) ?? [], (rule) => can(permissions, rule));
  const rowActionLists = table.rows.map(actionsOf);
  const sizedColumns = useActionsColumnWidth(columns, estimateActionsWidth(rowActionLists));
  const fixed = (layout.width ?? 'fixed') === 'fixed';
  const { frame, widths } = useColumnWidths(sizedColumns, !!selection, fixed);
  const pinnedWidth = widths[sizedColumns.findIndex((column) => column.kind === 'actions')] ?? 0;
  const edges = useScrollEdges(frame, widths);
  const pin = layout.pinActions ?? true;

  const firstLoad = !!props.isLoading && table.rows.length === 0;
  const reloading = !!props.isFetching && !firstLoad;
  useLastPageWithRows(table, list, !props.isLoading && !props.isFetching && !props.error);

  // A selected row that comes back with newer data is replaced by its new copy.
  const selectionRef = useRef(selection);
  selectionRef.current = selection;
  useEffect(() => {
    const current = selectionRef.current;
    if (!current) return;
    const next = refreshSelection(current.rows, table.rows, keyOf);
    if (next !== current.rows) current.onChange(next);
  }, [table.rows, keyOf]);

  const selectable = selection ? table.rows.filter((row) => selection.isRowSelectable?.(row) ?? true) : [];
  const selectedKeys = new Set(selection?.rows.map(keyOf));
  const pageChosen = selectable.filter((row) => selectedKeys.has(keyOf(row))).length;
  const headState = pageChosen === 0 ? false : pageChosen === selectable.length ? true : 'indeterminate';
  const columnCount = columns.length + (selection ? 1 : 0);

  const sizes = pageSizes === false ? [] : pageSizes;
  const offersSizes = table.mode !== 'client' ? sizes.length > 0 : sizes.length > 0 && table.total > Math.min(...sizes);
  const sortable = props.sortSelect && table.mode === 'server' && list?.setSortBy;
  const showFooter = offersSizes || !!sortable || !!props.noun || table.pageCount > 1;
  const clear = () => selection?.onChange([]);

  const body = firstLoad ? (
    <SkeletonRows pageSize={table.pageSize} columns={columnCount} />
  ) : table.rows.length === 0 && props.error ? (
    <ErrorRow columns={columnCount} onRetry={props.onRetry} />
  ) : table.rows.length === 0 ? (
    <EmptyRow columns={columnCount} empty={props.empty} />
  ) : (
    table.rows.map((row, index) => {
      const key = keyOf(row);
      const chosen = selectedKeys.has(key);
      const canChoose = selection && (selection.isRowSelectable?.(row) ?? true);
      return (
        <tr
          key={key}
          data-state={chosen ? 'selected' : undefined}
          className={cn(
            'group border-b border-border bg-card last:border-0 hover:bg-muted data-[state=selected]:bg-accent',
            props.onRowClick && 'cursor-pointer',
          )}
          onClick={props.onRowClick ? () => props.onRowClick!(row) : undefined}
        >
          {selection && (
            <td className="px-3" onClick={(event) => event.stopPropagation()}>
              {canChoose && (
                <Checkbox
                  aria-label="Satırı seç"
                  checked={chosen}
                  onCheckedChange={(on) => selection.onChange(toggleRows(selection.rows, [row], on === true, keyOf))}
                />
              )}
            </td>
          )}
          {columns.map((column) =>
            column.kind === 'actions' ? (
              <td
                key={column.id}
                // Its own opaque background: WebKit lets the cells beneath show through an inherited one.
                className={cn(
                  'px-3',
                  pin && 'sticky right-0 z-[1] bg-card group-hover:bg-muted group-data-[state=selected]:bg-accent',
                  column.className,
                )}
                onClick={(event) => event.stopPropagation()}
              >
                <RowActions menuLabel={column.title} actions={rowActionLists[index]!} />
              </td>
            ) : (
              <td
                key={column.id}
                className={cn('px-3 break-words', layout.dense ? 'py-1.5' : 'py-2.5', ALIGN[column.align], column.className)}
              >
                {column.cell(row, index)}
              </td>
            ),
          )}
        </tr>
      );
    })
  );

  const content = (
    <>
      {(props.title !== undefined || props.toolbar !== undefined) && (
        <div className="flex flex-wrap items-center justify-between gap-3 px-4 py-3">
          <h2 className="m-0 flex items-center gap-2 text-base font-semibold">
            {props.title}
            {reloading && <Spinner className="size-3.5 text-muted-foreground" />}
          </h2>
          {props.toolbar && <div className="flex flex-wrap items-center gap-2">{props.toolbar}</div>}
        </div>
      )}
      {props.header}
      {props.filters && <div className="border-t border-border px-4 py-3">{props.filters}</div>}
      {selection && selection.rows.length > 0 && (
        <SelectionBar count={selection.rows.length} noun={selection.noun ?? props.noun} hint={selection.hint} onClear={clear}>
          {selection.actions?.(selection.rows, clear)}
        </SelectionBar>
      )}
      <div className="relative border-t border-border">
        <div
          ref={frame}
          className="overflow-x-auto"
          style={layout.maxHeight !== undefined ? { maxHeight: layout.maxHeight, overflowY: 'auto' } : undefined}
        >
          <table
            className={cn('w-full border-collapse text-sm', fixed && 'table-fixed')}
            style={fixed ? { width: widths.reduce((sum, width) => sum + width, selection ? SELECT_COLUMN_WIDTH : 0) } : undefined}
            aria-busy={firstLoad || reloading || undefined}
          >
            {fixed && (
              <colgroup>
                {selection && <col style={{ width: SELECT_COLUMN_WIDTH }} />}
                {widths.map((width, index) => (
                  <col key={columns[index]!.id} style={{ width }} />
                ))}
              </colgroup>
            )}
            <thead className={cn('bg-muted text-muted-foreground', layout.maxHeight !== undefined && 'sticky top-0 z-10')}>
              <tr className="border-b border-border">
                {selection && (
                  <th className="px-3 py-2.5">
                    <Checkbox
                      aria-label="Bu sayfadaki tümünü seç"
                      disabled={selectable.length === 0}
                      checked={headState}
                      onCheckedChange={() => selection.onChange(toggleRows(selection.rows, selectable, headState !== true, keyOf))}
                    />
                  </th>
                )}
                {columns.map((column) => (
                  <HeaderCell
                    key={column.id}
                    column={column}
                    pinned={pin && column.kind === 'actions'}
                    sort={table.mode === 'client' && column.sortable ? table.sort : undefined}
                    onSort={table.mode === 'client' && column.sortable ? table.setSort : undefined}
                  />
                ))}
              </tr>
            </thead>
            <tbody>{body}</tbody>
          </table>
        </div>
        {reloading && table.rows.length > 0 && (
          // A veil rather than a translucent body: WebKit stops painting a table section it composited for opacity.
          <div className="pointer-events-none absolute inset-0 flex items-center justify-center bg-card/50" role="status">
            <span className="flex items-center gap-2 rounded-md border border-border bg-background px-3 py-1.5 text-sm shadow">
              <Spinner /> Yükleniyor...
            </span>
          </div>
        )}
        {edges.left && <div className="pointer-events-none absolute inset-y-0 left-0 w-6 bg-gradient-to-r from-foreground/10 to-transparent" />}
        {edges.right && (
          <div
            className="pointer-events-none absolute inset-y-0 w-6 bg-gradient-to-l from-foreground/10 to-transparent"
            style={{ right: pin ? pinnedWidth : 0 }}
          />
        )}
      </div>
      {showFooter && (
        <TableFooter
          sizes={sizes}
          pageSize={table.pageSize}
          onPageSize={offersSizes ? table.setPageSize : undefined}
          sortBy={list?.sortBy}
          onSortBy={sortable ? list!.setSortBy : undefined}
          total={table.total}
          noun={props.noun}
          firstLoad={firstLoad}
          page={table.page}
          pageCount={table.pageCount}
          onPage={table.setPage}
        />
      )}
    </>
  );

  return props.bare ? <div className="flex flex-col">{content}</div> : <Card className="flex flex-col overflow-hidden">{content}</Card>;
}

type Sort = ReturnType<typeof useTableRows>['sort'];

function HeaderCell<Row>({ column, pinned, sort, onSort }: { column: Column<Row>; pinned: boolean; sort?: Sort; onSort?: (sort: Sort) => void }) {
  const direction = sort?.id === column.id ? sort.direction : undefined;
  // A squeezed header wraps at its spaces (its widest word bounds the column), never inside a word.
  const className = cn('px-3 py-2.5 align-bottom font-medium', ALIGN[column.align], pinned && 'sticky right-0 z-[1] bg-muted', column.className);
  if (!onSort) {
    return (
      <th scope="col" className={className}>
        {column.title}
      </th>
    );
  }
  const Icon = direction === 'asc' ? ArrowUp : direction === 'desc' ? ArrowDown : ArrowUpDown;
  const next = direction === undefined ? { id: column.id, direction: 'asc' as const } : direction === 'asc' ? { id: column.id, direction: 'desc' as const } : null;
  return (
    <th scope="col" className={className} aria-sort={direction === 'asc' ? 'ascending' : direction === 'desc' ? 'descending' : 'none'}>
      <button
        type="button"
        className="inline-flex cursor-pointer items-center gap-1 rounded-sm hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none"
        onClick={() => onSort(next)}
      >
        {column.title}
        <Icon className="size-3.5" />
      </button>
    </th>
  );
}
