import { Plus } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { DocumentBadges } from '@/components/app/documents';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import type { WrittenExam } from '../api';
import { CreateDialog } from '../components/create-dialog';
import { UpdateDialog } from '../components/update-dialog';
import { evaluationPath, registrationIds } from '../forms';
import { useExamChanges, useExamList } from '../hooks';

const column = columnsFor<WrittenExam>();

const minutes = (value: unknown) => (value === null || value === undefined || value === '' ? '-' : `${String(value)} dk`);

/** "Sınavlar": the company's written exams, paged and sorted by the service. */
export default function ExamListPage() {
  const { list, query } = useExamList();
  const { remove } = useExamChanges();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const [editing, setEditing] = useState<WrittenExam | null>(null);
  const [creating, setCreating] = useState(false);
  const mayCreate = useCan(ROLE.EXAMS_CREATE);

  const columns = [
    column.custom('id', 'Sınav No.', (row) => String(row.id), { size: 100, sortable: true }),
    column.custom('class', 'Sınıf', (row) => row.class?.name || '-', { size: 110 }),
    column.custom('branch', 'Şube', (row) => row.branch?.name || '-', { size: 90 }),
    column.custom('exam_name', 'Sınav Adı', (row) => row.exam_name || '-', { size: 200 }),
    column.dateTime('exam_date', 'Sınav Tarihi', { size: 150 }),
    column.custom('duration_minutes', 'Sınav Süresi', (row) => minutes(row.duration_minutes), { size: 110 }),
    column.custom('documents', 'Dokümanlar', (row) => <DocumentBadges documents={row.documents} />, { size: 200 }),
    column.custom('individual', 'Bireysel Sınav', (row) => (registrationIds(row.registration_id).length > 0 ? 'Evet' : 'Hayır'), { size: 110 }),
    column.dateTime('created_at', 'Oluşturma Tarihi', { size: 150 }),
    column.dateTime('updated_at', 'Güncelleme Tarihi', { size: 150 }),
    column.actions(),
  ];

  const rowActions = (row: WrittenExam): RowAction[] => [
    { key: 'evaluate', label: 'Değerlendir', permission: ROLE.EXAMS_EDIT, onClick: () => void navigate(evaluationPath(row)) },
    { key: 'edit', label: 'Güncelle', permission: ROLE.EXAMS_EDIT, onClick: () => setEditing(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.EXAMS_DELETE,
      onClick: () =>
        void confirm({
          title: 'Sınav Sil',
          message: `**${row.exam_name ?? ''}** adlı sınavı silmek istediğinize emin misiniz? Bu sınava ait değerlendirmeler velilerin mobil uygulamasından kaldırılır.`,
          confirmLabel: 'Sil',
          successMessage: 'Sınav başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setCreating(true)}>
              <Plus aria-hidden />
              Sınav Oluştur
            </Button>
          )
        }
      />
      <DataTable {...queryProps(query)} columns={columns} list={list} noun="sınav" rowActions={rowActions} />
      <CreateDialog open={creating} onOpenChange={setCreating} />
      <UpdateDialog exam={editing} onClose={() => setEditing(null)} />
    </>
  );
}
