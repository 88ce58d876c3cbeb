import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { ROLE } from '@/lib/permissions';
import type { ExamApplication } from '../exam-api';
import { EXAM_FILE_SLUGS, examApplicationSheet } from '../exam-export';
import { useApplicationRemovals, useExamApplicationList } from '../exam-hooks';
import { ClassFilter, ConfirmLines, ExportButton } from '../components/exam-list-tools';
import { SittingCell } from '../components/sitting-cell';

const column = columnsFor<ExamApplication>();
const COLUMNS = [
  column.text('name_lastname', 'Adı Soyadı'),
  column.phone('parent_phone', 'Veli Telefon'),
  column.custom('exam_session_detail', 'Sınav Oturumu', (row) => <SittingCell row={row} />),
  column.dateLong('created_at', 'Başvuru Tarihi'),
  column.actions(),
];

/** "Sınav Başvuruları": applications to sit an exam, with the sitting chosen. */
export default function ExamApplicationsPage() {
  const { list, query } = useExamApplicationList();
  const { application } = useApplicationRemovals();
  const confirm = useConfirm();
  const rowActions = (row: ExamApplication): RowAction[] => [
    {
      key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_EXAM_DELETE,
      onClick: () =>
        void confirm({
          title: 'Sınav Başvurusu Sil',
          message: (
            <ConfirmLines heading="Sınav İşlemleri">
              <strong>{row.name_lastname ?? ''}</strong> kişisinin sınav başvurusunu silmek istediğinize emin misiniz?
            </ConfirmLines>
          ),
          successMessage: 'Sınav başvurusu başarıyla silindi.',
          onConfirm: () => application.mutateAsync(row),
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
          actions={<ExportButton sheet={examApplicationSheet} rows={query.data?.results} fileSlug={EXAM_FILE_SLUGS.applications} />}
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
