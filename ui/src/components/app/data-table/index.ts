export { DataTable, type DataTableProps } from './data-table';
export { queryProps } from './query-props';
export { activeBadge, columnsFor, signedMoneyBadge } from './columns';
export type { BadgeValue, Column, ColumnKind, ColumnOptions, EmptyState, PagedRows, RowAction, SelectionOptions, TableLayout, TableListState } from './types';
