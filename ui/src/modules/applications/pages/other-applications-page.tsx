import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { ROLE } from '@/lib/permissions';
import type { OtherApplication } from '../exam-api';
import { EXAM_FILE_SLUGS, otherApplicationSheet } from '../exam-export';
import { useApplicationRemovals, useOtherApplicationList } from '../exam-hooks';
import { ClassFilter, ConfirmLines, ExportButton } from '../components/exam-list-tools';

const column = columnsFor<OtherApplication>();
const COLUMNS = [
  column.text('name_lastname', 'Adı Soyadı'),
  column.phone('phone', 'Telefon'),
  column.custom('class_detail', 'Sınıfı', (row) => row.class_detail?.name ?? ''),
  column.date('created_at', 'Başvuru Tarihi'),
  column.actions(),
];

/** "Diğer Başvurular". */
export default function OtherApplicationsPage() {
  const { list, query } = useOtherApplicationList();
  const { other } = useApplicationRemovals();
  const confirm = useConfirm();
  const rowActions = (row: OtherApplication): RowAction[] => [
    {
      key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_EXAM_DELETE,
      onClick: () =>
        void confirm({
          title: 'Diğer Başvurusu Sil',
          message: (
            <ConfirmLines heading="Başvuru Sil">
              <strong>{row.name_lastname ?? ''}</strong> kişisinin başvurusunu silmek istediğinize emin misiniz?
            </ConfirmLines>
          ),
          successMessage: 'Başvuru başarıyla silindi.',
          onConfirm: () => other.mutateAsync(row),
        }),
    },
  ];
  return (
    <>
      <PageHeader />
      <div className="flex flex-col gap-4">
        <FilterBar
          list={list}
          onRefetch={() => void query.refetch()}
          actions={<ExportButton sheet={otherApplicationSheet} rows={query.data?.results} fileSlug={EXAM_FILE_SLUGS.others} />}
        >
          <FilterItem label="Adı Soyadı:">
            <SearchInput {...bindFilter(list, 'name')} placeholder="" />
          </FilterItem>
          <FilterItem label="Sınıfı:">
            <ClassFilter value={list.pending.classes_id} onChange={(value) => list.set('classes_id', value)} />
          </FilterItem>
        </FilterBar>
        <DataTable {...queryProps(query)} columns={COLUMNS} list={list} noun="başvuru" rowActions={rowActions} />
      </div>
    </>
  );
}
