import { Plus } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { HtmlContent } from '@/components/app/html-content';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import type { Homework } from '../api';
import { CreateDialog } from '../components/create-dialog';
import { DocumentBadges } from '@/components/app/documents';
import { SideSheet } from '../components/side-sheet';
import { UpdateDialog } from '../components/update-dialog';
import { useHomeworkChanges, useHomeworkList } from '../hooks';

const column = columnsFor<Homework>();

/** "Ödevler": every homework of the company, paged and sorted by the service. */
export default function HomeworkListPage() {
  const { list, query } = useHomeworkList();
  const { remove } = useHomeworkChanges();
  const confirm = useConfirm();
  const [details, setDetails] = useState<Homework | null>(null);
  const [editing, setEditing] = useState<Homework | null>(null);
  const [creating, setCreating] = useState(false);
  const mayCreate = useCan(ROLE.HOMEWORKS_CREATE);

  const columns = [
    column.custom('id', 'Ödev No.', (row) => String(row.id), { size: 90, sortable: true }),
    column.custom('registration_info', 'Öğrenci', (row) => row.registration_info?.name_lastname || '-', { size: 160 }),
    column.custom('classes', 'Sınıf', (row) => row.classes?.name || '-', { size: 100 }),
    column.custom('classes_branch', 'Şube', (row) => row.classes_branch?.name || '-', { size: 90 }),
    column.custom('lessons', 'Ders', (row) => row.lessons?.name || '-', { size: 140 }),
    column.custom(
      'homework_details',
      'Açıklama',
      (row) => (
        <button type="button" className="cursor-pointer text-primary underline" onClick={() => setDetails(row)}>
          Detaylar
        </button>
      ),
      { size: 100 },
    ),
    column.custom('documents', 'Dokümanlar', (row) => <DocumentBadges documents={row.documents} />, { size: 200 }),
    column.custom('individual', 'Bireysel Ödev', (row) => (row.registration_info ? 'Evet' : 'Hayır'), { size: 100 }),
    column.dateTime('homework_time', 'Bitiş Tarihi', { size: 150 }),
    column.dateTime('created_at', 'Oluşturma Tarihi', { size: 150 }),
    column.dateTime('updated_at', 'Güncelleme Tarihi', { size: 150 }),
    column.actions(),
  ];

  const rowActions = (row: Homework): RowAction[] => [
    { key: 'edit', label: 'Güncelle', permission: ROLE.HOMEWORKS_EDIT, onClick: () => setEditing(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.HOMEWORKS_DELETE,
      onClick: () =>
        void confirm({
          title: 'Ödev Sil',
          message: `**${row.id}** numaralı **${row.lessons?.name ?? ''}** ödevini silmek istediğinize emin misiniz?`,
          successMessage: 'Ödev başarıyla silindi.',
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
              Ödev Oluştur
            </Button>
          )
        }
      />
      <DataTable {...queryProps(query)} columns={columns} list={list} noun="ödev" rowActions={rowActions} />
      <SideSheet title="Ödev Detayları" open={details !== null} onClose={() => setDetails(null)}>
        <HtmlContent html={details?.homework_details ?? ''} />
      </SideSheet>
      <CreateDialog open={creating} onOpenChange={setCreating} />
      <UpdateDialog homework={editing} onClose={() => setEditing(null)} />
    </>
  );
}
