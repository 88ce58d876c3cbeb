import type { UseQueryResult } from '@tanstack/react-query';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, queryProps, type Column, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import type { XlsxSheetSpec } from '@/lib/export';
import type { ListParams, PagedResult } from '@/lib/list';
import { ROLE } from '@/lib/permissions';
import type { ClassFilters } from '../exam-api';
import { ClassFilter, ConfirmLines, ExportButton } from './exam-list-tools';

/** How a row goes: the dialog's words and the call. */
export interface ApplicationRemoval<T> {
  title: string;
  heading: string;
  /** Follows the person's name in the question. */
  question: string;
  successMessage: string;
  remove: (row: T) => Promise<unknown>;
}

interface ApplicationListPageProps<T> {
  view: { list: ListParams<ClassFilters>; query: UseQueryResult<PagedResult<T>> };
  columns: Column<T>[];
  removal: ApplicationRemoval<T>;
  sheet: (rows: readonly T[]) => XlsxSheetSpec<T>;
  fileSlug: string;
}

/** An application list filtered by name and class, with its spreadsheet and the delete behind a confirm. */
export function ApplicationListPage<T extends { name_lastname?: string }>({ view, columns, removal, sheet, fileSlug }: ApplicationListPageProps<T>) {
  const { list, query } = view;
  const confirm = useConfirm();
  const rowActions = (row: T): RowAction[] => [
    {
      key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_EXAM_DELETE,
      onClick: () =>
        void confirm({
          title: removal.title,
          message: (
            <ConfirmLines heading={removal.heading}>
              <strong>{row.name_lastname ?? ''}</strong> {removal.question}
            </ConfirmLines>
          ),
          successMessage: removal.successMessage,
          onConfirm: () => removal.remove(row),
        }),
    },
  ];
  return (
    <>
      <PageHeader />
      <div className="flex flex-col gap-4">
        <FilterBar list={list} onRefetch={() => void query.refetch()} actions={<ExportButton sheet={sheet} rows={query.data?.results} fileSlug={fileSlug} />}>
          <FilterItem label="Adı Soyadı:">
            <SearchInput {...bindFilter(list, 'name')} placeholder="" />
          </FilterItem>
          <FilterItem label="Sınıfı:">
            <ClassFilter value={list.pending.classes_id} onChange={(value) => list.set('classes_id', value)} />
          </FilterItem>
        </FilterBar>
        <DataTable {...queryProps(query)} columns={columns} list={list} noun="başvuru" rowActions={rowActions} />
      </div>
    </>
  );
}
