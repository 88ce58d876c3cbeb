import { columnsFor } from '@/components/app/data-table';
import { RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import type { SchoolClass } from '../api';
import { ClassFormDialog } from '../components/class-form-dialog';
import { useClassChanges, useClasses, useStructureList } from '../hooks';
import { ROLE } from '@/lib/permissions';

const column = columnsFor<SchoolClass>();
const COLUMNS = [
  column.custom('id', 'No.', (row) => String(row.id), { size: 90 }),
  column.text('name', 'Adı', { size: 240 }),
  column.dateTime('created_at', 'Oluşturma Tarihi'),
  column.dateTime('updated_at', 'Güncelleme Tarihi'),
  column.actions(),
];

export default function ClassesPage() {
  const { list, params } = useStructureList();
  const classes = useClasses(params);
  const { remove } = useClassChanges();
  const dialog = useRecordDialog<SchoolClass>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={classes}
      list={list}
      noun="sınıf"
      create={{ label: 'Sınıf Oluştur', permission: ROLE.LESSONS_CLASSES_CREATE, onClick: dialog.openNew }}
      edit={{ permission: ROLE.LESSONS_CLASSES_EDIT, onClick: dialog.openEdit }}
      remove={{
        permission: ROLE.LESSONS_CLASSES_DELETE,
        title: 'Sınıf Sil',
        sentence: 'sınıfını silmek istediğinize emin misiniz?',
        successMessage: 'Sınıf başarıyla silindi.',
        run: (record) => remove.mutateAsync(record),
      }}
      dialog={<ClassFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} schoolClass={dialog.record} />}
    />
  );
}
