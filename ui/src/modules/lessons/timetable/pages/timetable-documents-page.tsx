import { useMutation } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { useInstitution } from '@/auth/institution';
import { useListParams, useListQuery } from '@/lib/list';
import { ROLE } from '@/lib/permissions';
import { platform } from '@/platform/platform';
import { timetableApi, timetableChanges, type TimetableDocumentRow } from '../api';
import { DocumentDialog } from '../documents/document-dialog';
import { documentHref } from '../documents/document-form';

const column = columnsFor<TimetableDocumentRow>();
type Params = { page: number; limit: number };

/** "Ders Programı": the documents uploaded per branch, and the way into the builder. */
export default function TimetableDocumentsPage() {
  const { companyId } = useInstitution();
  const navigate = useNavigate();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.LESSONS_TIMETABLE_CREATE);
  const list = useListParams({ defaults: { page: 1, limit: 10 } });
  const query = useListQuery<TimetableDocumentRow, Params>({
    domain: 'timetable',
    companyId,
    params: list.applied as Params | undefined,
    fetch: (params, signal) => timetableApi.documents(companyId, params, signal),
  });
  const remove = useMutation({ mutationFn: (row: TimetableDocumentRow) => timetableApi.deleteDocument(companyId, row.id), meta: timetableChanges.meta('documents', companyId) });
  const [editing, setEditing] = useState<TimetableDocumentRow | null>(null);

  const columns = [
    column.custom('id', 'No.', (row) => String(row.id), { size: 80 }),
    column.custom('classes', 'Sınıf', (row) => row.classes?.name || '-', { size: 140 }),
    column.custom('classes_branch', 'Şube', (row) => row.classes_branch?.name || '-', { size: 120 }),
    column.custom(
      'document',
      'Doküman',
      (row) => {
        const href = documentHref(row.document);
        return href ? (
          <button type="button" className="cursor-pointer text-primary underline" onClick={() => platform.openExternal(href)}>
            Program
          </button>
        ) : (
          '-'
        );
      },
      { size: 110 },
    ),
    column.dateTime('created_at', 'Oluşturma Tarihi', { size: 160 }),
    column.dateTime('updated_at', 'Güncelleme Tarihi', { size: 160 }),
    column.actions(),
  ];

  const rowActions = (row: TimetableDocumentRow): RowAction[] => [
    { key: 'edit', label: 'Düzenle', permission: ROLE.LESSONS_TIMETABLE_EDIT, onClick: () => setEditing(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.LESSONS_TIMETABLE_DELETE,
      onClick: () =>
        void confirm({
          title: 'Ders Programı Sil',
          message: 'Ders programını silmek istediğinize emin misiniz?',
          successMessage: 'Ders programı başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => navigate('/lessons/timetable/create')}>
              <Plus aria-hidden />
              Ders Programı Oluştur
            </Button>
          )
        }
      />
      <DataTable {...queryProps(query)} columns={columns} list={list} noun="ders programı" rowActions={rowActions} />
      <DocumentDialog row={editing} onClose={() => setEditing(null)} />
    </>
  );
}
