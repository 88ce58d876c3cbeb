import type { UseQueryResult } from '@tanstack/react-query';

/** A list query's state as the table's props: `<DataTable {...queryProps(query)} columns={…} />`. */
export function queryProps<T>(query: Pick<UseQueryResult<T>, 'data' | 'isLoading' | 'isFetching' | 'error' | 'refetch'>) {
  return {
    data: query.data,
    isLoading: query.isLoading,
    isFetching: query.isFetching,
    error: query.error,
    onRetry: () => void query.refetch(),
  };
}
