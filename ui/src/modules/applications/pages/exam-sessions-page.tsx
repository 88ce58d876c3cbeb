import { Plus } from 'lucide-react';
import { useCan } from '@/auth/hooks';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, DateInput, FilterBar, FilterItem, SearchInput, TimeInput } from '@/components/app/filters';
import { CommitField, DateField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog, useRecordDialog } from '@/components/app/record-screens';
import { Button } from '@/components/ui/button';
import { ROLE } from '@/lib/permissions';
import type { ExamSitting } from '../exam-api';
import { EMPTY_SITTING, sittingSchema, sittingValues } from '../exam-forms';
import { useSittingChanges, useSittingList } from '../exam-hooks';

const SCHEMA = sittingSchema();
const column = columnsFor<ExamSitting>();
const COLUMNS = [
  column.text('name', 'Oturum Adı'),
  column.date('exam_at', 'Tarihi'),
  column.custom('exam_hour', 'Saati', (row) => (row.exam_hour ?? '').slice(0, 5)),
  column.dateTime('created_at', 'Oluşturulma Tarihi'),
  column.dateTime('updated_at', 'Güncellenme Tarihi'),
  column.actions(),
];

/** "Sınav Oturumları": the sittings applicants choose from. */
export default function ExamSessionsPage() {
  const { list, query } = useSittingList();
  const changes = useSittingChanges();
  const dialog = useRecordDialog<ExamSitting>();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.APPLICATIONS_EXAM_SESSIONS_CREATE);

  const rowActions = (row: ExamSitting): RowAction[] => [
    { key: 'edit', label: 'Güncelle', permission: ROLE.APPLICATIONS_EXAM_SESSIONS_EDIT, onClick: () => dialog.openEdit(row) },
    {
      key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_EXAM_SESSIONS_DELETE,
      onClick: () =>
        void confirm({
          title: 'Oturum Sil',
          message: 'Sınav oturumunu silmek istediğinize emin misiniz?',
          successMessage: 'Sınav oturumu başarıyla silindi.',
          onConfirm: () => changes.remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={dialog.openNew}>
              <Plus aria-hidden />
              Oluştur
            </Button>
          )
        }
      />
      <div className="flex flex-col gap-4">
        <FilterBar list={list} onRefetch={() => void query.refetch()}>
          <FilterItem label="Oturum Adı:">
            <SearchInput {...bindFilter(list, 'name')} placeholder="" />
          </FilterItem>
          <FilterItem label="Oturum Tarihi:">
            <DateInput {...bindFilter(list, 'exam_at')} />
          </FilterItem>
        </FilterBar>
        <DataTable {...queryProps(query)} columns={COLUMNS} list={list} noun="sınav oturumu" rowActions={rowActions} sortSelect />
      </div>
      <RecordFormDialog
        open={dialog.open}
        onOpenChange={dialog.onOpenChange}
        record={dialog.record}
        titles={{ create: 'Sınav Oturumu Oluştur', edit: 'Sınav Oturumu Güncelle' }}
        successMessages={{ create: 'Sınav oturumu başarıyla oluşturuldu.', edit: 'Sınav oturumu başarıyla güncellendi.' }}
        schema={SCHEMA}
        empty={EMPTY_SITTING}
        valuesOf={sittingValues}
        changes={changes}
      >
        {() => (
          <>
            <TextField name="name" label="Oturum Adı" wide />
            <DateField name="exam_at" label="Oturum Tarihi" />
            <CommitField name="exam_hour" label="Oturum Saati" render={({ id, value, commit }) => <TimeInput id={id} value={value as string} onChange={commit} />} />
          </>
        )}
      </RecordFormDialog>
    </>
  );
}
