import type { ReactNode } from 'react';
import type { BadgeTone } from '@/components/ui/badge';
import type { PermissionRule } from '@/lib/permissions';

import type { ColumnKind } from '@/lib/list/column-width';
import type { SortOrder } from '@/lib/list/list-params';

export type { ColumnKind };
export type ColumnAlign = 'start' | 'center' | 'end';

export interface ColumnOptions {
  align?: ColumnAlign;
  size?: number;
  minSize?: number;
  sortable?: boolean;
  /** Shown when the cell has no value. */
  empty?: string;
  className?: string;
}

export interface Column<Row> {
  id: string;
  title: string;
  kind: ColumnKind;
  align: ColumnAlign;
  size: number;
  minSize?: number;
  sortable: boolean;
  className?: string;
  cell: (row: Row, index: number) => ReactNode;
  /** What client-mode header sorting compares. */
  sortValue: (row: Row) => unknown;
}

/** Any tone a module may hand over; unknown ones read as secondary. */
export type ToneName = BadgeTone | 'danger' | 'dark' | 'light' | (string & {});

export interface BadgeValue {
  label: ReactNode;
  tone?: ToneName | null;
}

export interface RowAction {
  key: string;
  label: string;
  icon?: ReactNode;
  tone?: 'destructive' | 'default';
  permission?: PermissionRule;
  hidden?: boolean;
  disabled?: boolean;
  onClick: () => void;
}

export interface SelectionOptions<Row> {
  rows: Row[];
  onChange: (rows: Row[]) => void;
  noun?: string;
  hint?: ReactNode;
  actions?: (rows: Row[], clear: () => void) => ReactNode;
  isRowSelectable?: (row: Row) => boolean;
}

/** What the table needs of the list-parameter state for server paging. */
export interface TableListState {
  page: number;
  limit: number;
  sortBy?: SortOrder;
  applied?: unknown;
  setPage: (page: number, options?: { replace?: boolean }) => void;
  setLimit: (limit: number) => void;
  setSortBy?: (sortBy: SortOrder) => void;
}

export type { PagedResult as PagedRows } from '@/lib/list/paged-result';

export interface TableLayout {
  width?: 'fixed' | 'free';
  dense?: boolean;
  maxHeight?: number | string;
  pinActions?: boolean;
}

export interface EmptyState {
  icon?: ReactNode;
  message?: ReactNode;
  action?: ReactNode;
}
