import { Plus } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { SearchInput } from '@/components/app/filters';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import { fromNow } from '@/lib/format';
import { ROLE } from '@/lib/permissions';
import type { Major } from '../api';
import { MajorEmployeesSheet } from '../components/major-employees-sheet';
import { MajorFormDialog } from '../components/major-form-dialog';
import { useMajorChanges, useMajorList } from '../hooks';

const column = columnsFor<Major>();
const COLUMNS = [
  column.text('name', 'Adı'),
  column.text('description', 'Açıklama'),
  column.custom('created_at', 'Ekleme Tarihi', (row) => fromNow(row.created_at)),
  column.custom('updated_at', 'Düzenleme Tarihi', (row) => fromNow(row.updated_at)),
  column.actions(),
];

function useDeleteMajor() {
  const confirm = useConfirm();
  const { remove } = useMajorChanges();
  return (row: Major) => {
    const holders = row.employees?.length ?? 0;
    void confirm({
      title: 'Branş kaydını Sil',
      message: (
        <>
          <strong>{row.name}</strong> adlı branş kaydını silmek istediğinize emin misiniz?
          {holders > 0 && (
            <span className="mt-2 block text-warning" role="note">
              <strong>{row.name}</strong> branşına ait {holders} personel bulunuyor; bu personellerin branş bilgisi de kaldırılacak.
            </span>
          )}
        </>
      ),
      successMessage: 'Branş kaydı başarıyla silindi.',
      onConfirm: () => remove.mutateAsync(row.id),
    });
  };
}

export default function MajorsPage() {
  const mayCreate = useCan(ROLE.MAJORS_CREATE);
  const { list, query } = useMajorList();
  const [form, setForm] = useState<{ open: boolean; major: Major | null }>({ open: false, major: null });
  const [holders, setHolders] = useState<Major | null>(null);
  const askDelete = useDeleteMajor();

  const rowActions = (row: Major): RowAction[] => [
    { key: 'employees', label: 'Branşa ait personeller', permission: ROLE.MAJORS, hidden: !row.employees?.length, onClick: () => setHolders(row) },
    { key: 'edit', label: 'Güncelle', permission: ROLE.MAJORS_EDIT, onClick: () => setForm({ open: true, major: row }) },
    { key: 'delete', label: 'Sil', tone: 'destructive', permission: ROLE.MAJORS_DELETE, onClick: () => askDelete(row) },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setForm({ open: true, major: null })}>
              <Plus aria-hidden />
              Branş Ekle
            </Button>
          )
        }
      />
      <DataTable
        {...queryProps(query)}
        columns={COLUMNS}
        list={list}
        noun="branş"
        rowActions={rowActions}
        toolbar={<SearchInput value={list.pending.search} onChange={(value) => list.set('search', value)} placeholder="Branş Ara" />}
      />
      <MajorFormDialog open={form.open} onOpenChange={(open) => setForm((current) => ({ ...current, open }))} major={form.major} />
      <MajorEmployeesSheet major={holders} onClose={() => setHolders(null)} />
    </>
  );
}
