import { columnsFor, signedMoneyBadge } from '@/components/app/data-table';
import { formatIban } from '@/lib/format';
import { AccountList } from '../components/account-list';
import { BankFormSheet } from '../components/bank-form-sheet';
import { BankLogo } from '../components/bank-logo';
import { useRecordDialog } from '@/components/app/record-screens';
import { useBankChanges, useBanks } from '../hooks';
import type { BankAccount } from '../types';

const column = columnsFor<BankAccount>();
const COLUMNS = [
  column.custom('logo', 'Logo', (row) => <BankLogo bank={row.bank_info} />, { size: 150 }),
  column.text('account_name', 'Hesap Adı', { size: 200 }),
  column.text('account_no', 'Hesap Numarası', { size: 160 }),
  column.text('bank_branch', 'Şube', { size: 150 }),
  column.custom('iban', 'IBAN', (row) => <span className="whitespace-nowrap tabular-nums">{formatIban(row.iban)}</span>, { size: 300, minSize: 280 }),
  column.badge('bakiye', 'Bakiye', (row) => signedMoneyBadge(row.bakiye), { size: 160 }),
  column.actions(),
];

export default function BanksPage() {
  const banks = useBanks();
  const { remove } = useBankChanges();
  const dialog = useRecordDialog<BankAccount>();
  return (
    <AccountList
      kind="bank"
      columns={COLUMNS}
      query={banks}
      noun="banka"
      texts={{ create: 'Banka Oluştur', detail: 'Banka Detayları', deleteTitle: 'Banka Sil', deleted: 'Banka başarıyla silindi.' }}
      nameOf={(row) => row.account_name}
      onCreate={dialog.openNew}
      onEdit={dialog.openEdit}
      remove={(row) => remove.mutateAsync(row)}
      dialog={<BankFormSheet open={dialog.open} onOpenChange={dialog.onOpenChange} bank={dialog.record} />}
    />
  );
}
