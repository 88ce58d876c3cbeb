export { DataTable, type DataTableProps } from './data-table';
export { activeBadge, columnsFor, signedMoneyBadge } from './columns';
export type { BadgeValue, Column, ColumnKind, ColumnOptions, EmptyState, PagedRows, RowAction, SelectionOptions, TableLayout, TableListState } from './types';
