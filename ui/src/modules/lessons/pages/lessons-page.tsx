import { columnsFor } from '@/components/app/data-table';
import { RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import type { Lesson } from '../api';
import { LessonFormDialog } from '../components/lesson-form-dialog';
import { useLessonChanges, useLessons } from '../hooks';
import { ROLE } from '@/lib/permissions';

const column = columnsFor<Lesson>();
const COLUMNS = [
  column.text('shortcode', 'Kısa Kodu', { size: 140 }),
  column.text('name', 'Adı', { size: 240 }),
  column.date('created_at', 'Oluşturma Tarihi'),
  column.date('updated_at', 'Güncelleme Tarihi'),
  column.actions(),
];

export default function LessonsPage() {
  const lessons = useLessons();
  const { remove } = useLessonChanges();
  const dialog = useRecordDialog<Lesson>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={lessons}
      noun="ders"
      create={{ label: 'Dersler Oluştur', permission: ROLE.LESSONS_MANAGEMENT_CREATE, onClick: dialog.openNew }}
      edit={{ permission: ROLE.LESSONS_MANAGEMENT_EDIT, onClick: dialog.openEdit }}
      remove={{
        permission: ROLE.LESSONS_MANAGEMENT_DELETE,
        title: 'Ders Sil',
        sentence: 'dersini silmek istediğinize emin misiniz?',
        successMessage: 'Ders başarıyla silindi.',
        run: (record) => remove.mutateAsync(record),
      }}
      dialog={<LessonFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} lesson={dialog.record} />}
    />
  );
}
