import { Plus } from 'lucide-react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { bindFilter, FilterBar, FilterItem, SearchInput } from '@/components/app/filters';
import { PhoneField, TextField } from '@/components/app/form-fields';
import { RecordFormDialog, useRecordDialog } from '@/components/app/record-screens';
import { Button } from '@/components/ui/button';
import { ROLE } from '@/lib/permissions';
import type { ExamRecord } from '../exam-api';
import { EXAM_FILE_SLUGS, examRecordSheet } from '../exam-export';
import { EMPTY_EXAM_RECORD, examRecordSchema, examRecordValues } from '../exam-forms';
import { useExamRecordChanges, useExamRecordList } from '../exam-hooks';
import { ExportButton } from '../components/exam-list-tools';

const column = columnsFor<ExamRecord>();
const COLUMNS = [
  column.text('name_lastname', 'Adı Soyadı'),
  column.text('identity', 'T.C. Kimlik'),
  column.phone('phone', 'Telefon'),
  column.dateLong('created_at', 'Kayıt Tarihi'),
  column.actions(),
];
const digits = (text: string) => text.replace(/\D/g, '');

/** "Sınav Başvuruları": exam registrations entered by staff. */
export default function ExamRecordsPage() {
  const { list, query } = useExamRecordList();
  const changes = useExamRecordChanges();
  const dialog = useRecordDialog<ExamRecord>();
  const confirm = useConfirm();

  const rowActions = (row: ExamRecord): RowAction[] => [
    { key: 'edit', label: 'Güncelle', onClick: () => dialog.openEdit(row) },
    {
      key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.APPLICATIONS_EXAM_DELETE,
      onClick: () =>
        void confirm({
          title: 'Sınav Kaydı Sil',
          message: <><strong>{row.name_lastname ?? ''}</strong> kişisinin sınav kaydını silmek istediğine emin misin?</>,
          successMessage: 'Sınav kaydı başarıyla silindi.',
          onConfirm: () => changes.remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          <Button onClick={dialog.openNew}>
            <Plus aria-hidden />
            Kayıt Oluştur
          </Button>
        }
      />
      <div className="flex flex-col gap-4">
        <FilterBar list={list} onRefetch={() => void query.refetch()} actions={<ExportButton sheet={examRecordSheet} rows={query.data?.results} fileSlug={EXAM_FILE_SLUGS.records} />}>
          <FilterItem label="Adı Soyadı:">
            <SearchInput {...bindFilter(list, 'name')} placeholder="" />
          </FilterItem>
        </FilterBar>
        <DataTable {...queryProps(query)} columns={COLUMNS} list={list} noun="başvuru" rowActions={rowActions} />
      </div>
      <RecordFormDialog
        open={dialog.open}
        onOpenChange={dialog.onOpenChange}
        record={dialog.record}
        titles={{ create: 'Sınav Kaydı Oluştur', edit: 'Sınav Kaydı Güncelle' }}
        submitLabels={{ create: 'Ekle', edit: 'Güncelle' }}
        successMessages={{ create: 'Sınav kaydı başarıyla oluşturuldu.', edit: 'Sınav kaydı başarıyla güncellendi.' }}
        schema={examRecordSchema}
        empty={EMPTY_EXAM_RECORD}
        valuesOf={examRecordValues}
        changes={changes}
      >
        {() => (
          <>
            <TextField name="name_lastname" label="Adı Soyadı:" wide />
            <TextField name="identity" label="T.C. Kimlik Numarası:" inputMode="numeric" keep={(text) => digits(text).slice(0, 11)} wide />
            <PhoneField name="phone" label="Telefon:" wide />
          </>
        )}
      </RecordFormDialog>
    </>
  );
}
