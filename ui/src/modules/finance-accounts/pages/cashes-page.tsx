import { columnsFor, signedMoneyBadge } from '@/components/app/data-table';
import { AccountList } from '../components/account-list';
import { CashFormDialog } from '../components/cash-form-dialog';
import { useRecordDialog } from '@/components/app/record-screens';
import { useCashChanges, useCashes } from '../hooks';
import type { CashBox } from '../types';

const column = columnsFor<CashBox>();
const COLUMNS = [
  column.text('name', 'Kasa Adı', { size: 220 }),
  column.text('description', 'Açıklama', { size: 280 }),
  column.dateLong('created_at', 'Oluşturma Tarihi', { size: 170 }),
  column.badge('bakiye', 'Bakiye', (row) => signedMoneyBadge(row.bakiye), { size: 160 }),
  column.actions(),
];

export default function CashesPage() {
  const cashes = useCashes();
  const { remove } = useCashChanges();
  const dialog = useRecordDialog<CashBox>();
  return (
    <AccountList
      kind="cash"
      columns={COLUMNS}
      query={cashes}
      noun="kasa"
      texts={{ create: 'Kasa Oluştur', detail: 'Kasa Detayları', deleteTitle: 'Kasa Sil', deleted: 'Kasa başarıyla silindi.' }}
      nameOf={(row) => row.name}
      onCreate={dialog.openNew}
      onEdit={dialog.openEdit}
      remove={(row) => remove.mutateAsync(row)}
      dialog={<CashFormDialog open={dialog.open} onOpenChange={dialog.onOpenChange} cash={dialog.record} />}
    />
  );
}
