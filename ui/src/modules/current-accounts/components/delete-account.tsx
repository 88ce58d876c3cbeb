import { useConfirm } from '@/components/app/dialogs';
import { displayName, type CurrentAccount } from '../forms';
import { useAccountChanges } from '../hooks';

/** "Cari hesap kaydını Sil", from the list and from the detail page; `after` runs once it is gone. */
export function useDeleteAccount(after?: () => void) {
  const confirm = useConfirm();
  const { remove } = useAccountChanges();
  return (row: CurrentAccount) =>
    void confirm({
      title: 'Cari hesap kaydını Sil',
      message: (
        <>
          <strong>{displayName(row)}</strong> adlı cari hesap kaydını silmek istediğinize emin misiniz?
        </>
      ),
      successMessage: 'Cari hesap kaydı başarıyla silindi.',
      onConfirm: async () => {
        await remove.mutateAsync(row);
        after?.();
      },
    });
}
