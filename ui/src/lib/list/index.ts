export { isPagedResult, toList, toPagedResult, type PagedResult } from './paged-result';
export { pageCount, pagerWindow, type PagerItem } from './pager';
export {
  COLUMN_KIND_WIDTHS, columnWidth, estimateActionsWidth, estimateHeaderWidth, fitColumnWidths, type ColumnKind, type ColumnWidthInput,
} from './column-width';
export { personDisplayName } from './display-name';
export { deepEqual } from './equal';
export type { ListValues, SortOrder } from './list-params';
export { DEFAULT_DEBOUNCE_MS, useListParams, type ListParams, type UseListParamsOptions } from './use-list-params';
export { useListQuery, useListRowsQuery, type ListQueryInput } from './use-list-query';
export { sortRows, trimmedFilters } from './rows';
