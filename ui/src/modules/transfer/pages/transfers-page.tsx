import { Plus } from 'lucide-react';
import { PageHeader } from '@/components/app/chrome/page-header/page-header';
import { DataTable, columnsFor, queryProps, type RowAction } from '@/components/app/data-table';
import { useConfirm } from '@/components/app/dialogs';
import { Button } from '@/components/ui/button';
import { formatMoney, fromNow } from '@/lib/format';
import { useCan } from '@/auth/hooks';
import { ROLE } from '@/lib/permissions';
import { useRecordDialog } from '@/components/app/record-screens';
import { TransferSheet } from '../components/transfer-sheet';
import { sideText, type Transfer } from '../forms';
import { useTransferChanges, useTransferList } from '../hooks';

const column = columnsFor<Transfer>();
const COLUMNS = [
  column.custom('source', 'Kaynak', (row) => sideText(row, 'source'), { size: 240 }),
  column.custom('target', 'Hedef', (row) => sideText(row, 'target'), { size: 240 }),
  column.badge('price', 'Tutar', (row) => ({ label: formatMoney(row.price), tone: 'primary' }), { size: 150 }),
  column.custom('created_at', 'İşlem Tarihi', (row) => fromNow(row.created_at), { size: 150 }),
  column.actions(),
];

export default function TransfersPage() {
  const { list, query } = useTransferList();
  const { remove } = useTransferChanges();
  const dialog = useRecordDialog<Transfer>();
  const confirm = useConfirm();
  const mayCreate = useCan(ROLE.BALANCE_TRANSFER_CREATE);

  const rowActions = (row: Transfer): RowAction[] => [
    { key: 'edit', label: 'Güncelle', permission: ROLE.BALANCE_TRANSFER_EDIT, onClick: () => dialog.openEdit(row) },
    {
      key: 'delete',
      label: 'Sil',
      tone: 'destructive',
      permission: ROLE.BALANCE_TRANSFER_DELETE,
      onClick: () =>
        void confirm({
          title: 'Virman Sil',
          message: (
            <>
              <strong>{sideText(row, 'source', '-')}</strong> kaynağından
              <br />
              <strong>{sideText(row, 'target', '-')}</strong> hedefine doğru gerçekleştirilen <strong>{formatMoney(row.price)}</strong> &apos;lik
              virman işlemini silmek istediğinize emin misiniz?
            </>
          ),
          successMessage: 'Virman başarıyla silindi.',
          onConfirm: () => remove.mutateAsync(row),
        }),
    },
  ];

  return (
    <>
      <PageHeader
        actions={
          mayCreate && (
            <Button onClick={dialog.openNew}>
              <Plus aria-hidden />
              Virman Oluştur
            </Button>
          )
        }
      />
      <DataTable
        columns={COLUMNS}
        {...queryProps(query)}
        list={list}
        sortSelect
        noun="virman hareketi"
        rowActions={rowActions}
      />
      <TransferSheet open={dialog.open} onOpenChange={dialog.onOpenChange} transfer={dialog.record} />
    </>
  );
}
