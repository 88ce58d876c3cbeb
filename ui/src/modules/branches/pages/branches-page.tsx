import { columnsFor } from '@/components/app/data-table';
import { RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import { ROLE } from '@/lib/permissions';
import type { Branch } from '../api';
import { BranchFormDialog } from '../components/branch-form-dialog';
import { useBranchChanges, useBranches } from '../hooks';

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
  const dialog = useRecordDialog<Branch>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={branches}
      noun="şube"
      empty={{ message: 'Herhangi bir şubeniz bulunmuyor.' }}
      create={{ label: 'Şube Ekle', permission: ROLE.BRANCHES_CREATE, onClick: dialog.openNew }}
      edit={{ label: 'Güncelle', permission: ROLE.BRANCHES_EDIT, onClick: dialog.openEdit }}
      remove={{
        permission: ROLE.BRANCHES_DELETE,
        title: 'Şube Sil',
        nameOf: (branch) => branch.company_name,
        sentence: 'şubesini silmek istediğinize emin misiniz?',
        successMessage: 'Şube başarıyla silindi.',
        run: (branch) => remove.mutateAsync(branch),
      }}
      dialog={<BranchFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} branch={dialog.record} />}
    />
  );
}
