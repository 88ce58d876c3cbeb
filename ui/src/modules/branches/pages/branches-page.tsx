import { Plus } from 'lucide-react';
import { useState } from 'react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { columnsFor, DataTable, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { useCan } from '@/auth/hooks';
import type { Branch } from '../api';
import { BranchFormDialog } from '../components/branch-form-dialog';
import { useBranchChanges, useBranches } from '../hooks';
import { ROLE } from '@/lib/permissions';

const column = columnsFor<Branch>();
const COLUMNS = [
  column.text('company_name', 'Şube Adı', { size: 260 }),
  column.text('contact_name', 'Şube Yetkili Adı'),
  column.text('contact_surname', 'Şube Yetkili Soyadı'),
  column.phone('contact_phone', 'Şube İletişim'),
  column.date('created_at', 'Oluşturma Tarihi'),
  column.actions(),
];

export default function BranchesPage() {
  const branches = useBranches();
  const { remove } = useBranchChanges();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.BRANCHES_CREATE);
  const [dialog, setDialog] = useState<{ open: boolean; branch: Branch | null }>({ open: false, branch: null });

  const rowActions = (branch: Branch): RowAction[] => [
    { key: 'edit', label: 'Güncelle', permission: ROLE.BRANCHES_EDIT, onClick: () => setDialog({ open: true, branch }) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.BRANCHES_DELETE,
      onClick: () =>
        void confirm({
          title: 'Şube Sil',
          message: (
            <>
              <strong>{branch.company_name}</strong> şubesini silmek istediğinize emin misiniz?
            </>
          ),
          successMessage: 'Şube başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(branch),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={() => setDialog({ open: true, branch: null })}>
              <Plus aria-hidden />
              Şube Ekle
            </Button>
          )
        }
      />
      <DataTable
        columns={COLUMNS}
        data={branches.data}
        isLoading={branches.isLoading}
        isFetching={branches.isFetching}
        error={branches.error}
        onRetry={() => void branches.refetch()}
        noun="şube"
        pageSizes={false}
        rowActions={rowActions}
        empty={{ message: 'Herhangi bir şubeniz bulunmuyor.' }}
      />
      <BranchFormDialog
        open={dialog.open}
        branch={dialog.branch}
        onOpenChange={(open) => setDialog((current) => ({ ...current, open }))}
      />
    </>
  );
}
