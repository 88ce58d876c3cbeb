import { columnsFor } from '@/components/app/data-table';
import { RecordListPage, useRecordDialog } from '@/components/app/record-screens';
import type { ClassBranch } from '../api';
import { ClassBranchFormDialog } from '../components/class-branch-form-dialog';
import { useClassBranchChanges, useClassBranches, useStructureList } from '../hooks';
import { ROLE } from '@/lib/permissions';

const column = columnsFor<ClassBranch>();
const COLUMNS = [
  column.custom('id', 'No.', (row) => String(row.id), { size: 90 }),
  column.custom('class', 'Sınıfı', (branch) => branch.class?.name ?? ''),
  column.text('name', 'Adı', { size: 220 }),
  column.dateTime('created_at', 'Oluşturma Tarihi'),
  column.dateTime('updated_at', 'Güncelleme Tarihi'),
  column.actions(),
];

export default function ClassBranchesPage() {
  const { list, params } = useStructureList();
  const branches = useClassBranches(params);
  const { remove } = useClassBranchChanges();
  const dialog = useRecordDialog<ClassBranch>();
  return (
    <RecordListPage
      columns={COLUMNS}
      query={branches}
      list={list}
      noun="şube"
      create={{ label: 'Şube Oluştur', permission: ROLE.LESSONS_BRANCH_CREATE, onClick: dialog.openNew }}
      edit={{ permission: ROLE.LESSONS_BRANCH_EDIT, onClick: dialog.openEdit }}
      remove={{
        permission: ROLE.LESSONS_BRANCH_DELETE,
        title: 'Şube Sil',
        sentence: 'şubesini silmek istediğinize emin misiniz?',
        successMessage: 'Şube başarıyla silindi.',
        run: (record) => remove.mutateAsync(record),
      }}
      dialog={<ClassBranchFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} branch={dialog.record} />}
    />
  );
}
